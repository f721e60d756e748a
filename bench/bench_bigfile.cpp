// Loading a data file far larger than the program can hold: a file of zeros
// (made sparse, so it takes no disk room) in the place of Alarms.dat or
// Events.dat. Prints the wall time of the load, the records loaded and the
// peak resident memory of the process.
// Usage: bench_bigfile [alarms|events] [megabytes, default 1024] [folder]
#include "alarms/AlarmFile.h"
#include "events/EventFile.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool events = args.value(1) == QLatin1String("events");
    const qint64 megabytes = args.size() > 2 ? args.at(2).toLongLong() : 1024;
    QTemporaryDir temp(args.size() > 3 ? args.at(3) + QStringLiteral("/bench-XXXXXX") : QString());
    if (!temp.isValid())
        return 1;

    ManualClock clock;
    SettingsStore settings(temp.path() + QStringLiteral("/settings.ini"));
    AppState state(clock, settings);
    state.allocateEventDays();
    state.DataFolder = temp.path();
    {
        QFile file(events ? state.eventsPath() : state.alarmsPath());
        if (!file.open(QIODevice::WriteOnly) || !file.resize(megabytes * 1024 * 1024))
            return 1;
    }

    QElapsedTimer timer;
    timer.start();
    const FileResult result = events ? LoadEventFile(state) : LoadAlarms(state);
    const double ms = timer.nsecsElapsed() / 1e6;
    const qsizetype records = (events ? state.Events.size() : state.Alarms.size()) - 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s: %lld MiB of zeros: %.1f ms, %lld records loaded, peak RSS %.1f MiB, %s\n",
                events ? "Events.dat" : "Alarms.dat", static_cast<long long>(megabytes), ms,
                static_cast<long long>(records), usage.ru_maxrss / 1024.0,
                result.ok ? "no message" : "message given");
    if (!result.ok)
        std::printf("  \"%s\"\n", qPrintable(result.message));
    return 0;
}
