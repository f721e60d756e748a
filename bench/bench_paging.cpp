// Paging the calendar window by one month with every shown day marked by
// three other calendars, against the same with no marks: the time from the
// page turn to the four calendars painted again (offscreen, painted at once
// with repaint()). Prints the median and the slowest of RUNS page turns.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_paging [RUNS]
#include "calendar/MonthCalendar.h"
#include "calendar/TavrinCal.h"
#include "othercalendars/OtherCalendarList.h"
#include "othercalendars/OtherCalendars.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A calendar with an item every day (a daily rule) and some of its own.
QByteArray everyDay(int n)
{
    // Calendar n has a daily item from hour 7 + n that lasts half an hour: 08:00 to 08:30 for n =
    // 1, 10:00 to 10:30 for n = 3. The rule has no end, so it covers today whenever the bench
    // runs. rightJustified() keeps the hour at two digits, as the format demands.
    QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin bench//EN\r\n"
                     "BEGIN:VEVENT\r\nUID:daily@bench\r\nDTSTAMP:20250101T000000Z\r\n"
                     "DTSTART:20250101T"
        + QByteArray::number(7 + n).rightJustified(2, '0') + "0000\r\nDTEND:20250101T"
        + QByteArray::number(7 + n).rightJustified(2, '0') + "3000\r\nRRULE:FREQ=DAILY\r\nSUMMARY:Daily " + QByteArray::number(n) + "\r\nEND:VEVENT\r\n";
    // All-day items spread over 2026. The day stops at 28 so that it exists in February too: i =
    // 13 gives 14 February, and from i = 84 the same dates come round again.
    for (int i = 0; i < 200; ++i)
        ics += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) + "@bench\r\nDTSTAMP:20250101T000000Z\r\n"
               "DTSTART;VALUE=DATE:2026" + QByteArray::number(1 + i % 12).rightJustified(2, '0')
            + QByteArray::number(1 + i % 28).rightJustified(2, '0') + "\r\nSUMMARY:Item\r\nEND:VEVENT\r\n";
    return ics + "END:VCALENDAR\r\n";
}

// Both in milliseconds, for one call of page().
struct Times
{
    double median = 0;
    double slowest = 0;
};

// Needs at least one run, as the results are picked from the list of times. Paging goes on from
// the month the window shows at the call.
Times page(TavrinCal& window, int runs)
{
    std::vector<double> ms;
    MonthCalendar* cal = window.Cal1(1);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        // Twelve turns forward and twelve back keep the pages within a year of the starting month,
        // however many runs are asked for.
        if (i % 24 < 12)
            cal->showNextMonth();
        else
            cal->showPreviousMonth();
        // repaint() paints before it returns; update() would leave the painting to the event loop,
        // outside the measured time.
        window.calendarGrid().repaint();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // With an even number of runs this is the upper of the two middle times, e.g. the sixth of
    // ten.
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace

int main(int argc, char* argv[])
{
    // The variables below must point into this folder before QApplication and SettingsStore are
    // made, so that settings land here and not in the user's home. Declared first, the folder is
    // also removed last.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavrinCal"));
    // Text that is no number counts as 0 and so becomes 5.
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 101;

    SystemClock clock;
    SettingsStore settings;
    QVector<OtherCalendarEntry> entries;
    for (int n = 1; n <= 3; ++n) {
        const QString path = home.path() + QStringLiteral("/cal%1.ics").arg(n);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(everyDay(n)) < 0)
            return 1;
        f.close();
        entries.append({path, QStringLiteral("Bench %1").arg(n), OtherCalendarList::paletteColor(n), false, 15});
    }
    // Saved through the same settings object that the state and window are built on, and before
    // start().
    if (!OtherCalendarList::save(settings, entries))
        return 1;
    AppState state(clock, settings);
    TavrinCal window(state);
    window.setProcessExit([](int) {});
    window.Form_Load();
    window.otherCalendars().start();
    // Until all three calendars' items are in.
    const QDate today = clock.today();
    QDeadlineTimer deadline(30000);
    // The items arrive while events are processed, so the wait has to run the event loop and
    // cannot simply sleep.
    while (window.otherCalendars().markedDays(today, today).value(today).size() < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (deadline.hasExpired()) {
        for (int i = 0; i < window.otherCalendars().count(); ++i)
            std::fprintf(stderr, "calendar %d: state %d, %d items, %s\n", i + 1,
                         int(window.otherCalendars().status(i).state), window.otherCalendars().status(i).itemCount,
                         qPrintable(window.otherCalendars().status(i).errorText));
        std::fprintf(stderr, "the calendars were not read\n");
        return 1;
    }
    window.ShowCalendarWindow();
    QCoreApplication::processEvents();
    int marked = 0;
    for (int k = 1; k <= MonthCalendar::CellCount; ++k)
        marked += window.Cal1(1)->dayMarks(window.Cal1(1)->VisibleDays(k)).size() == 3;
    page(window, 10); // warm-up
    const Times withMarks = page(window, runs);
    // An empty source takes the marks away; ten unmeasured turns follow so that both measurements
    // start warmed up.
    window.calendarGrid().setDayMarkSource({});
    page(window, 10);
    const Times without = page(window, runs);
    std::printf("days of calendar 1 with three marks: %d of %d\n", marked, MonthCalendar::CellCount);
    std::printf("page turn and repaint, %d runs: with marks median %.2f ms, slowest %.2f ms; "
                "without marks median %.2f ms, slowest %.2f ms\n",
                runs, withMarks.median, withMarks.slowest, without.median, without.slowest);
    return 0;
}
