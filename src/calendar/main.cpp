#include "calendar/TavrinCal.h"
#include "platform/Clock.h"
#include "platform/ProcessSignals.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavrinCal"));
    QApplication::setOrganizationName(QStringLiteral("Orvane Systems"));
    QApplication::setQuitOnLastWindowClosed(false);

    SystemClock clock;
    SettingsStore settings;
    AppState state(clock, settings);

    TavrinCal window(state);
    QString error;
    if (!window.createTrayControls(&error))
        qWarning("TavrinCal: the tray icon control could not be created: %s", qPrintable(error));
    window.Form_Load();

    ProcessSignals processSignals;
    QObject::connect(&processSignals, &ProcessSignals::terminationRequested, &window, &TavrinCal::CloseForOtherReason);
    // The desktop session ending closes the window for another reason too.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, &TavrinCal::CloseForOtherReason);

    return app.exec();
}
