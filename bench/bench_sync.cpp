// Sync of the own events and alarms with a real Radicale on 127.0.0.1:
// the first pass of 5,000 events and 100 alarms to an empty collection, a
// pass with one change, one with none, and a second machine's first pass
// down. Prints times and request counts. bench_sync [EVENTS] [ALARMS]
#include "RigProcess.h"

#include "alarms/AlarmFile.h"
#include "events/EventFile.h"
#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"
#include "sync/EventSync.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include "othercalendars/NetworkAccessLoader.h"
#include <QTemporaryDir>

#include <cstdio>

namespace {

// One simulated computer with its own folder, settings, records and sync. Two of them on one
// collection show what travels between machines.
struct Machine
{
    Machine(Clock& clock, const QString& folder, const QUrl& collection)
        : settings(folder + "/settings.ini")
        , state(clock, settings)
        , sync(state, [this]() -> NetworkSession& { return network; })
    {
        // The folder and the day table must be there before the loads. A new machine's folder
        // holds no data files yet, so it starts without records.
        QDir().mkpath(folder);
        state.DataFolder = folder;
        state.allocateEventDays();
        LoadEventFile(state);
        LoadAlarms(state);
        // Entry 0 of the list is not an alarm, so an empty list gets that entry before real alarms
        // are appended from 1 on.
        if (state.Alarms.isEmpty())
            state.Alarms.resize(1);
        sync.setCollection(collection, {"bench", "bench-pass"});
    }
    // Runs one sync to its end and prints its figures. The loop is the connection's context
    // object, so the connection ends with it and a later pass cannot call a lambda whose ok and
    // loop are gone.
    void pass(const char* what)
    {
        QEventLoop loop;
        bool ok = false;
        QObject::connect(&sync, &EventSync::finished, &loop, [&](bool r) {
            ok = r;
            loop.quit();
        });
        QElapsedTimer t;
        t.start();
        sync.syncNow();
        // Waits for finished, which has to arrive after syncNow() has returned: a quit() before
        // exec() would have no effect.
        loop.exec();
        const auto& s = sync.status();
        std::printf("%-44s %8.2f s  %6d requests  up %d, deleted %d, down %d%s\n", what, t.nsecsElapsed() / 1e9,
                    s.requests, s.uploaded, s.deleted, s.fetched, ok ? "" : "  FAILED");
        if (!ok)
            std::printf("  %s\n", qPrintable(s.errorText));
    }

    // Declaration order matters: state is built on settings, network on networkOwner, and sync
    // uses both state and network. Sync is last, so it is destroyed while these still exist.
    SettingsStore settings;
    AppState state;
    QObject networkOwner;
    NetworkSession& network = *networkAccess().createSession(&networkOwner);
    EventSync sync;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int events = argc > 1 ? atoi(argv[1]) : 5000;
    const int alarms = argc > 2 ? atoi(argv[2]) : 100;
    // Declared before the server and the machines, so its folder is removed only after they are
    // gone.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("radicale/collections"));
    QFile users(dir.filePath("radicale/users"));
    users.open(QIODevice::WriteOnly);
    // The same name and password are used by curl below and by each Machine; closing the file puts
    // the line on disk before the server starts.
    users.write("bench:bench-pass\n");
    users.close();
    const int port = freePort();
    RigProcess radicale;
    if (!radicale.start("radicale", {"--config", "", "--server-hosts", QStringLiteral("127.0.0.1:%1").arg(port),
                                     "--storage-filesystem-folder", dir.filePath("radicale/collections"),
                                     "--auth-type", "htpasswd", "--auth-htpasswd-filename",
                                     dir.filePath("radicale/users"), "--auth-htpasswd-encryption", "plain",
                                     "--server-ssl", "False", "--logging-level", "warning"})
        || !waitForPort(port)) {
        std::fprintf(stderr, "radicale did not start\n");
        return 1;
    }
    const QString url = QStringLiteral("http://127.0.0.1:%1/bench/cal/").arg(port);
    // The collection must exist before the first pass. With -f curl ends with an error on an HTTP
    // status of 400 or more, which it would otherwise count as success.
    if (!runTool("curl", {"-s", "-f", "-u", "bench:bench-pass", "-X", "MKCALENDAR", url})) {
        std::fprintf(stderr, "no collection\n");
        return 1;
    }
    SystemClock clock;
    Machine a(clock, dir.filePath("a"), QUrl(url));
    for (int i = 0; i < events; ++i) {
        EventRecord e;
        // Dates run through 2027 and start again after 365 events; i = 100 falls on 11 April at
        // 04:40.
        e.EventDate = DayCount::fromDate(QDate(2027, 1, 1).addDays(i % 365));
        e.EventTime = DayCount::fromTime(QTime(i % 24, i % 60));
        e.Description = QStringLiteral("Event number %1").arg(i);
        a.state.Events.append(e);
    }
    // DeleteMarks runs parallel to Events, so it must grow with it before the file is saved.
    a.state.DeleteMarks.resize(a.state.Events.size());
    SaveEventFile(a.state);
    for (int i = 0; i < alarms; ++i) {
        AlarmRecord r;
        r.Enabled = -1;
        r.TimeOfDay = DayCount::fromTime(QTime(i % 24, i % 60));
        r.WeekDays = {0, -1, -1, -1, -1, -1, 0};
        r.Message = QStringLiteral("Alarm %1").arg(i);
        a.state.Alarms.append(r);
    }
    SaveAlarms(a.state);
    std::printf("%d events, %d alarms, Radicale %s\n", events, alarms, "on 127.0.0.1");
    a.pass("first pass, empty collection");
    a.pass("next pass, nothing changed");
    a.state.Events[events / 2].Description += QStringLiteral(" (changed)");
    SaveEventFile(a.state);
    a.pass("next pass, one event changed");
    // Made only now, when the collection is full; its own folder is empty, so the first pass has
    // everything to fetch.
    Machine b(clock, dir.filePath("b"), QUrl(url));
    b.pass("second machine, first pass down");
    b.pass("second machine, nothing changed");
    return 0;
}
