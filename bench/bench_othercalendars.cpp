// Times reading a feed of 10,000 items, half of them repeating weekly for
// ever, into the day index the windows ask, on a worker thread as the
// program does it (from handing over the bytes to having the result back).
// Usage: bench_othercalendars [items] [--old]
// (--old: the weekly items start three years back, so every one of them
// fills the whole window of 801 days.)
#include "othercalendars/CalendarExpansion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QByteArray feed(int items, const QDate& today, bool old)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nX-WR-CALNAME:Bench\r\n";
    for (int i = 0; i < items; ++i) {
        const QDate day = today.addDays(i % 700 - 350 - (old && i % 2 == 0 ? 3 * 365 : 0));
        const QByteArray date = day.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const QByteArray hour = QByteArray::number(8 + i % 10).rightJustified(2, '0');
        text += "BEGIN:VEVENT\r\nUID:bench-" + QByteArray::number(i) + "@example.org\r\n";
        text += "DTSTAMP:20250101T000000Z\r\nSUMMARY:Item number " + QByteArray::number(i) + "\r\n";
        text += "LOCATION:Room " + QByteArray::number(i % 40) + "\r\n";
        if (i % 4 == 1) {
            text += "DTSTART;VALUE=DATE:" + date + "\r\n";
        } else if (i % 4 == 2) {
            text += "DTSTART;TZID=Europe/Berlin:" + date + "T" + hour + "0000\r\n";
            text += "DTEND;TZID=Europe/Berlin:" + date + "T" + hour + "3000\r\n";
        } else {
            text += "DTSTART:" + date + "T" + hour + "0000Z\r\nDURATION:PT1H\r\n";
        }
        if (i % 2 == 0)
            text += "RRULE:FREQ=WEEKLY\r\n";
        text += "END:VEVENT\r\n";
    }
    text += "END:VCALENDAR\r\n";
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? atoi(argv[1]) : 10000;
    const QDate today = QDate::currentDate();
    const bool old = argc > 2 && qstrcmp(argv[2], "--old") == 0;
    const QByteArray text = feed(items, today, old);
    const ExpansionWindow window = ExpansionWindow::around(today, 400);
    std::vector<double> ms;
    qsizetype instances = 0;
    for (int run = 0; run < 8; ++run) {
        QElapsedTimer t;
        t.start();
        QFuture<ExpandedCalendar> f = QtConcurrent::run([&] { return expandCalendar({text}, window); });
        const ExpandedCalendar c = f.result();
        const double elapsed = t.nsecsElapsed() / 1e6;
        if (run > 0)
            ms.push_back(elapsed);
        instances = c.instances.size();
        if (c.itemCount != items) {
            std::fprintf(stderr, "read %d of %d items\n", c.itemCount, items);
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    // What paging the calendar window asks of one calendar: 42 days' marks.
    const ExpandedCalendar c = expandCalendar({text}, window);
    QElapsedTimer pageTimer;
    pageTimer.start();
    int marked = 0;
    const int pages = 100;
    for (int p = 0; p < pages; ++p) {
        const QDate first = today.addDays(-200 + 7 * p);
        for (int d = 0; d < 42; ++d)
            marked += c.isMarked(first.addDays(d));
        marked += int(c.instancesOn(first).size());
    }
    const double perPage = pageTimer.nsecsElapsed() / 1e6 / pages;
    std::printf("feed of %d items (%lld bytes, half weekly): %lld instances in the window\n", items,
                static_cast<long long>(text.size()), static_cast<long long>(instances));
    std::printf("parse + expand + index on a worker thread: median %.1f ms, best %.1f ms (7 runs)\n",
                ms[ms.size() / 2], ms.front());
    std::printf("one month page of marks (42 days) and one day's list: %.3f ms (%d)\n", perPage, marked);
    return 0;
}
