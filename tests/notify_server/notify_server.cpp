// A notification server for tests: owns org.freedesktop.Notifications on the
// session bus it is given and writes every call it receives as one JSON line
// to the log file named on its command line. A test plays the user through a
// second object, /test (interface org.tavrin.TestNotifications):
//   Invoke(u id, s action)  emits ActionInvoked, as a click on the notification
//   Dismiss(u id)           emits NotificationClosed with reason 2 (dismissed)
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>

namespace {
// Points at the QFile local to main. It is set before the objects are registered, so the slots use
// it without a null check.
QFile* logFile = nullptr;

// Compact JSON escapes line breaks inside strings, so a record stays on one line whatever the body
// holds. The flush matters because the test reads the file while this process is still running.
void logLine(const QJsonObject& o)
{
    logFile->write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    logFile->flush();
}

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Both classes emit through here, so a signal started from /test still carries the notification
// path and interface that clients subscribe to. It names no destination, so the bus delivers it to
// whoever has a matching subscription. Ids must be passed as uint to go out as D-Bus type u.
void emitSignal(const QString& name, const QVariantList& args)
{
    QDBusMessage s = QDBusMessage::createSignal(kPath, kInterface, name);
    s.setArguments(args);
    QDBusConnection::sessionBus().send(s);
}
}

class Server : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        // Ids start at 1, which leaves 0 to mean "replaces nothing". A replaced id is reused
        // unchecked and does not advance the counter: calls with replaces 0, 1, 0 return 1, 1, 2.
        const uint id = replaces ? replaces : ++m_lastId;
        QJsonObject h;
        for (auto it = hints.cbegin(); it != hints.cend(); ++it) {
            const QVariant& v = it.value();
            // JSON knows no byte: the urgency comes as one.
            const bool number = v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Bool
                && v.canConvert<qlonglong>();
            // An urgency byte of 2 is logged as the number 2. Strings and booleans also convert to
            // an integer, so they are excluded above to keep their own JSON type.
            h.insert(it.key(), number ? QJsonValue(v.toLongLong()) : QJsonValue::fromVariant(v));
        }
        // The line is written before the id is returned, so a reader of the log can see a call
        // whose caller has no reply yet.
        logLine({{"call", "Notify"}, {"id", qint64(id)}, {"app", app}, {"icon", icon},
                 {"summary", summary}, {"body", body}, {"actions", QJsonArray::fromStringList(actions)},
                 {"hints", h}, {"timeout", timeout}});
        return id;
    }
    void CloseNotification(uint id)
    {
        logLine({{"call", "CloseNotification"}, {"id", qint64(id)}});
        // Reason 3 means closed by a CloseNotification call. The signal goes out for unknown ids
        // too, since no list of open notifications is kept.
        emitSignal(QStringLiteral("NotificationClosed"), {id, uint(3)});
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    // Qt D-Bus sends the return value as the first output and the reference parameters after it,
    // in order.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = QStringLiteral("Tavrin tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("notify_server");
    }

private:
    uint m_lastId = 0;
};

// Stands in for the user. It shares no state with Server and passes ids on unchecked, so a test
// can also signal an id that was never issued.
class TestControl : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tavrin.TestNotifications")
public slots:
    void Invoke(uint id, const QString& action)
    {
        logLine({{"call", "Invoke"}, {"id", qint64(id)}, {"action", action}});
        emitSignal(QStringLiteral("ActionInvoked"), {id, action});
    }
    void Dismiss(uint id)
    {
        logLine({{"call", "Dismiss"}, {"id", qint64(id)}});
        emitSignal(QStringLiteral("NotificationClosed"), {id, uint(2)});
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LOGFILE\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 2;
    }
    logFile = &file;

    QDBusConnection bus = QDBusConnection::sessionBus();
    Server server;
    TestControl control;
    // The objects are registered before the name is claimed, so a client that sees the name finds
    // them in place. The chain stops at the first failure.
    if (!bus.isConnected()
        || !bus.registerObject(kPath, &server, QDBusConnection::ExportAllSlots)
        || !bus.registerObject(QStringLiteral("/test"), &control, QDBusConnection::ExportAllSlots)
        || !bus.registerService(kInterface)) {
        std::fprintf(stderr, "cannot own %s on the session bus\n", qPrintable(kInterface));
        return 1;
    }
    // Written once the name is owned; the test waits for this line before it connects.
    logLine({{"call", "ready"}});
    return app.exec();
}

#include "notify_server.moc"
