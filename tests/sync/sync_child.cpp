// One sync pass over a data folder, as the program runs it, for the tests
// that kill it at random moments: sync_child FOLDER COLLECTION USER PASSWORD
#include "alarms/AlarmFile.h"
#include "events/EventFile.h"
#include "othercalendars/HttpExchange.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"
#include "sync/EventSync.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    SystemClock clock;
    SettingsStore settings(args[1] + QStringLiteral("/settings.ini"));
    AppState state(clock, settings);
    state.DataFolder = args[1];
    state.allocateEventDays();
    if (!LoadEventFile(state).ok || !LoadAlarms(state).ok)
        return 3;
    QNetworkAccessManager network;
    EventSync sync(state, network);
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
