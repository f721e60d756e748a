// One sync pass over a data folder, as the program runs it, for the tests
// that kill it at random moments and as a second machine in the whole-program
// test: sync_child FOLDER COLLECTION USER PASSWORD [add:TEXT | delete:TEXT]...
// (the changes are made to the events first, as a user there would).
#include "alarms/AlarmFile.h"
#include "events/EventFile.h"
#include "othercalendars/HttpExchange.h"
#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"
#include "sync/EventSync.h"

#include <QCoreApplication>
#include "othercalendars/NetworkAccessLoader.h"
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    SystemClock clock;
    SettingsStore settings(args[1] + QStringLiteral("/settings.ini"));
    AppState state(clock, settings);
    state.DataFolder = args[1];
    state.allocateEventDays();
    if (!LoadEventFile(state).ok || !LoadAlarms(state).ok)
        return 3;
    for (const QString& change : args.mid(5)) {
        if (change.startsWith(QLatin1String("add:"))) {
            EventRecord e;
            e.EventDate = DayCount::fromDate(clock.today());
            e.EventTime = DayCount::fromTime(QTime(12, 0));
            e.Description = change.mid(4);
            state.Events.append(e);
            state.DeleteMarks.resize(state.Events.size());
        } else if (change.startsWith(QLatin1String("delete:"))) {
            for (qsizetype s = 1; s < state.Events.size(); ++s)
                if (state.Events[s].Description == change.mid(7))
                    state.DeleteMarks[s] = QStringLiteral("D");
        }
        if (!SaveEventFile(state).ok)
            return 4;
    }
    QObject networkOwner;
    NetworkSession& network = *networkAccess().createSession(&networkOwner);
    EventSync sync(state, [&]() -> NetworkSession& { return network; });
    sync.setCollection(QUrl(args[2]), {args[3], args[4]});
    int code = 1;
    QObject::connect(&sync, &EventSync::finished, &app, [&](bool ok) {
        if (!ok)
            QTextStream(stderr) << sync.status().errorText << '\n';
        code = ok ? 0 : 1;
        app.quit();
    });
    sync.syncNow();
    app.exec();
    return code;
}
