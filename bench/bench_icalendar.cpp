// Times iCalendar export and import of a full table of 32767 events.
// Usage: bench_icalendar [folder]
#include "events/EventFile.h"
#include "events/ICalExport.h"
#include "events/ICalImport.h"
#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Odd, so that index Runs / 2 of the sorted times is the true middle: of 9 runs index 4, with four
// on either side.
constexpr int Runs = 9;

// Counts the calling thread only; work a step handed to another thread would be missing here. 2 s
// and 500000 ns give 2000.5.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Medians of wall and processor time of `Runs` runs after one warm-up, in ms;
// the processor time is the steadier figure on a busy machine.
std::pair<double, double> time(const std::function<void()>& step)
{
    std::vector<double> wall, cpu;
    // The unrecorded run takes the first-time costs, such as cold file caches.
    step();
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        const double cpuStart = cpuMs();
        t.start();
        step();
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - cpuStart);
    }
    // The two lists are sorted apart, so the two medians may come from different runs.
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

// The size is read here, after time() has returned, so it is that of the file the last run left.
void print(const char* what, std::pair<double, double> ms, const QString& path)
{
    std::printf("%-40s median wall %7.1f ms, cpu %7.1f ms  (file %lld bytes)\n", what, ms.first, ms.second,
                static_cast<long long>(QFileInfo(path).size()));
}

// Timed steps return nothing, so a failure inside one ends the process from here instead of being
// reported to main.
[[noreturn]] void die(const QString& why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

} // namespace

// Each stage feeds the next: the filled tables are exported, the export is scanned, and the scan
// is imported twice into a second state.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench-XXXXXX")
                                   : QString());
    if (!scratch.isValid())
        die(QStringLiteral("no temporary folder"));
    ManualClock clock;
    SettingsStore settings(scratch.path() + QStringLiteral("/settings.ini"));
    AppState state(clock, settings);
    state.DataFolder = scratch.path();
    state.allocateEventDays();

    // 32767 events over the year; every third with an alarm and a sound,
    // every fifth on two lines; and 100 daily alarms.
    state.Events = QVector<EventRecord>(1);
    const QDate first(2000, 1, 1);
    // Records count from 1; element 0 stays an empty placeholder, so the table has 32768 elements.
    for (int i = 1; i <= 32767; ++i) {
        EventRecord e;
        // Each round of 366 events starts 365 days after the last: i = 400 gives 34 + 365 = 399
        // days, 3 February 2001.
        e.EventDate = DayCount::fromDate(first.addDays(i % 366 + (i / 366) * 365));
        e.EventTime = DayCount::fromTime(QTime(i % 24, i % 60));
        e.Description = QStringLiteral("Event number %1 with a forty-char text").arg(i, 5, 10, QLatin1Char('0'));
        if (i % 5 == 0)
            e.Description += QStringLiteral("\r\nand a second line");
        // -1 is on and 0 is off; i = 3, 6, 9 and so on get the alarm, 10922 events in all.
        e.AlarmEnabled = i % 3 ? 0 : -1;
        if (i % 3 == 0)
            e.SoundFile = QStringLiteral("/home/user/sounds/alarm %1.wav").arg(i % 7);
        state.Events.append(e);
    }
    // One mark for each element of Events, the placeholder included.
    state.DeleteMarks = QVector<QString>(state.Events.size());
    state.Alarms = QVector<AlarmRecord>(1);
    for (int i = 1; i <= 100; ++i) {
        AlarmRecord a;
        a.Enabled = -1;
        a.TimeOfDay = DayCount::fromTime(QTime(i % 24, i % 60));
        a.WeekDays = {0, -1, -1, -1, -1, -1, 0};
        a.Message = QStringLiteral("Alarm %1").arg(i);
        state.Alarms.append(a);
    }
    const FileResult saved = SaveEventFile(state);
    if (!saved.ok)
        die(saved.message);
    std::printf("folder %s, %d runs each\n", qPrintable(scratch.path()), Runs);

    const QString ics = scratch.path() + QStringLiteral("/export.ics");
    print("export 32767 events + 100 alarms", time([&] {
              const FileResult r = ExportICalendar(state, ics);
              if (!r.ok)
                  die(r.message);
          }),
          ics);

    // Declared outside the step because the last run's result is the input of both imports below.
    ICalScan scan;
    print("read and sort the file (ScanICalendar)", time([&] {
              scan = ScanICalendarFile(ics);
              // A short scan would give a fast but meaningless time, so each run checks the count.
              if (!scan.error.isEmpty() || scan.yearly.size() != 32767)
                  die(QStringLiteral("scan found %1 events").arg(scan.yearly.size()));
          }),
          ics);

    // Into an empty data folder; each run starts empty again.
    QTemporaryDir emptyFolder(scratch.path() + QStringLiteral("/empty-XXXXXX"));
    AppState target(clock, settings);
    target.DataFolder = emptyFolder.path();
    target.allocateEventDays();
    print("add 32767 events and save (ImportEvents)", time([&] {
              // Without this reset the second run would find the events of the first already
              // present and add none. The reset is part of the measured time.
              target.Events = QVector<EventRecord>(1);
              target.DeleteMarks = QVector<QString>(1);
              const ICalImportResult r = ImportEvents(target, scan.yearly);
              if (!r.saved.ok || r.added != 32767)
                  die(QStringLiteral("imported %1").arg(r.added));
          }),
          target.eventsPath());
    // Depends on the full table the last run above left in target; nothing is reset here.
    print("import again: all 32767 already present", time([&] {
              const ICalImportResult r = ImportEvents(target, scan.yearly);
              if (r.alreadyPresent != 32767)
                  die(QStringLiteral("%1 present").arg(r.alreadyPresent));
          }),
          target.eventsPath());
    return 0;
}
