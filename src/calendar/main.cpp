#include "calendar/TavrinCal.h"
#include "platform/Clock.h"
#include "platform/ProcessSignals.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "storage/AppState.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QUrl>

namespace {

// The session manager's "die" reaches the program as a quit request, which Qt
// drops as soon as a window refuses to close; the calendar window always does
// (it goes back to the tray). The session ending must end the program anyway.
class SessionEndFilter : public QObject
{
public:
    explicit SessionEndFilter(TavrinCal& window)
        : m_window(window)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit)
            m_window.CloseForOtherReason();
        return QObject::eventFilter(watched, event);
    }

private:
    TavrinCal& m_window;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavrinCal"));
    QApplication::setOrganizationName(QStringLiteral("Orvane Systems"));
    // The desktop entry's name: shells match the windows to its name and icon
    // by it (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrincal"));
    QApplication::setQuitOnLastWindowClosed(false);

    // A calendar file to open (the desktop entry's %f, or typed): the
    // running copy shows its import summary.
    QString fileToOpen;
    for (const QString& arg : QApplication::arguments().mid(1)) {
        if (!arg.startsWith(QLatin1Char('-'))) {
            fileToOpen = QUrl::fromUserInput(arg, QDir::currentPath(), QUrl::AssumeLocalFile).toLocalFile();
            break;
        }
    }

    // One copy per user session: a second start shows the running copy's
    // calendar window and ends, rather than fire every alarm twice.
    SingleInstance instance;
    if (!instance.tryBecomePrimary()) {
        if (fileToOpen.isEmpty() ? instance.notifyPrimary() : instance.openInPrimary(fileToOpen))
            return 0;
        // The running copy did not answer; it may just have ended.
        if (!instance.tryBecomePrimary()) {
            qWarning("TavrinCal: another copy is running but does not answer");
            return 1;
        }
    }

    SystemClock clock;
    SettingsStore settings;
    AppState state(clock, settings);

    TavrinCal window(state);
    QString error;
    if (!window.createTrayControls(&error))
        qWarning("TavrinCal: the tray icon control could not be created: %s", qPrintable(error));
    window.Form_Load();
    QObject::connect(&instance, &SingleInstance::openRequested, &window, &TavrinCal::OpenCalendarFile);
    if (!fileToOpen.isEmpty())
        QTimer::singleShot(0, &window, [&window, fileToOpen] { window.OpenCalendarFile(fileToOpen); });
    // As a left click on the tray does.
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&] {
        if (!state.ModalOpen)
            window.ShowCalendarWindow();
    });

    ProcessSignals processSignals;
    QObject::connect(&processSignals, &ProcessSignals::terminationRequested, &window, &TavrinCal::CloseForOtherReason);
    // The desktop session ending closes the window for another reason too.
    // Not on commitDataRequest: a session manager also sends that for a plain
    // "save session" and before a logout the user may still cancel. The
    // session really ends with the manager's "die", a quit request to Qt.
    SessionEndFilter sessionEnd(window);
    app.installEventFilter(&sessionEnd);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, &TavrinCal::CloseForOtherReason);

    return app.exec();
}
