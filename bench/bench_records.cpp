// Times loading (with the month-day index) and saving of the two data files.
// Usage: bench_records [folder]   (default: a temporary folder; saves include
// the flush to disk, so the folder's file system matters)
#include "alarms/AlarmFile.h"
#include "events/EventFile.h"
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

// Odd, so the sorted times have one middle value: index 10 of 21.
constexpr int Runs = 21;

// Each figure is the median of its own sorted list, so the two need not belong to the same run.
struct Medians
{
    double wallMs;
    double cpuMs; // this thread's processor time: steadier on a busy machine
};

// Seconds are widened to qint64 before the multiplication, so the product is formed in 64 bits; 3
// s and 5 ns give 3000000005.
qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Keeps whole nanoseconds while sorting and turns only the two medians into milliseconds. The
// processor readings lie outside the wall timer, so they include its small cost.
Medians measure(const std::function<void()>& step)
{
    std::vector<qint64> wall, cpu;
    step(); // warm-up
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        const qint64 cpuStart = threadCpuNs();
        timer.start();
        step();
        wall.push_back(timer.nsecsElapsed());
        cpu.push_back(threadCpuNs() - cpuStart);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2] / 1e6, cpu[cpu.size() / 2] / 1e6};
}

// Used inside the timed steps as well, so a failed load or save ends the program before a time for
// it is printed.
void check(const FileResult& result)
{
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        std::exit(1);
    }
}

void report(const char* what, Medians m, const QString& path)
{
    std::printf("%-38s median wall %8.3f ms, cpu %8.3f ms  (file %lld bytes)\n", what, m.wallMs, m.cpuMs,
                static_cast<long long>(QFileInfo(path).size()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench-XXXXXX")
                                   : QString());
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    ManualClock clock;
    SettingsStore settings(scratch.path() + QStringLiteral("/settings.ini"));
    AppState state(clock, settings);
    state.DataFolder = scratch.path();
    state.allocateEventDays();
    std::printf("folder %s, %d runs each\n", qPrintable(scratch.path()), Runs);

    // 32767 events spread over the year, 40-character descriptions.
    state.Events = QVector<EventRecord>(1);
    state.DeleteMarks = QVector<QString>(1);
    const QDate first(2000, 1, 1);
    // Element 0 of Events and of DeleteMarks is a placeholder; the loop adds to both so that they
    // stay equally long.
    for (int i = 1; i <= 32767; ++i) {
        EventRecord e;
        // For i = 1000 this is 268 + 2 * 365 = 998 days after the first, 25 September 2002.
        e.EventDate = DayCount::fromDate(first.addDays(i % 366 + (i / 366) * 365));
        e.EventTime = DayCount::fromTime(QTime(i % 24, i % 60));
        e.Description = QStringLiteral("Event number %1 with a forty-char text").arg(i, 5, 10, QLatin1Char('0'));
        // The text with its five-digit number has 41 characters, so the last letter is cut off.
        e.Description.truncate(40);
        e.AlarmEnabled = i % 3 ? 0 : -1;
        state.Events.append(e);
        state.DeleteMarks.append(QString());
    }
    // Writes the file that the load below reads; this save is not timed.
    check(SaveEventFile(state));
    report("events 32767: LoadEventFile",
           measure([&] { check(LoadEventFile(state)); }), state.eventsPath());
    report("events 32767: SaveEventFile (+reload)",
           measure([&] { check(SaveEventFile(state)); }), state.eventsPath());

    // Each round replaces the whole alarm table, again with a placeholder at 0, and overwrites the
    // same file.
    for (int count : {100, 10000}) {
        state.Alarms = QVector<AlarmRecord>(1);
        for (int i = 1; i <= count; ++i) {
            AlarmRecord a;
            a.Enabled = -1;
            a.TimeOfDay = DayCount::fromTime(QTime(i % 24, i % 60));
            a.WeekDays = {0, -1, -1, -1, -1, -1, 0};
            a.Message = QStringLiteral("Alarm %1: time to do the thing").arg(i);
            a.SoundFile = QStringLiteral("/usr/share/sounds/alarm.wav");
            state.Alarms.append(a);
        }
        // Has to come before the timed load, which would otherwise read the file of the previous
        // count or none.
        check(SaveAlarms(state));
        // report takes plain pointers into these two arrays, so they must live until it returns.
        const QByteArray load = QStringLiteral("alarms %1: LoadAlarms").arg(count).toLatin1();
        const QByteArray save = QStringLiteral("alarms %1: SaveAlarms").arg(count).toLatin1();
        report(load.constData(), measure([&] { check(LoadAlarms(state)); }), state.alarmsPath());
        report(save.constData(), measure([&] { check(SaveAlarms(state)); }), state.alarmsPath());
    }
    return 0;
}
