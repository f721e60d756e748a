// Desktop notifications against our own notification server on a private
// session bus: what reaches the server, activation raising the window, closing
// (also before the server has answered), and silence without bus or server.
#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// Runs a private bus daemon and the notification server as child processes, then checks the
// notifier through the server's log. The server and its log are shared by the tests, so a test
// compares counts before and after, or looks at the last entry. The slots run in declaration
// order, and noServerIsSilent has to stay last because it stops the server.
class TestNotifier : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_server;
    QString m_address;
    // QDBusConnection has no default constructor, so this starts as an unconnected placeholder
    // until initTestCase replaces it.
    QDBusConnection m_conn{QStringLiteral("unset")};

    QString logPath() const { return m_dir.filePath(QStringLiteral("notify.log")); }

    // Reads the whole log afresh each time, so it can be polled by the QTRY macros. A missing file
    // gives an empty list. The empty piece after the last newline, or a half-written line, parses
    // to an empty object and matches no call name.
    QList<QJsonObject> calls(const QString& name) const
    {
        QList<QJsonObject> out;
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (o.value(QStringLiteral("call")).toString() == name)
                out << o;
        }
        return out;
    }

    // Blocks until the server replies. The server sends its signal inside the slot, before that
    // reply, but the notifier still needs the event loop to run before it sees it.
    void control(const QString& method, const QVariantList& args)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(DesktopNotifier::serviceName(), QStringLiteral("/test"),
                                                        QStringLiteral("org.tavrin.TestNotifications"), method);
        m.setArguments(args);
        QCOMPARE(m_conn.call(m).type(), QDBusMessage::ReplyMessage);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Skipping in initTestCase skips the test functions too, so a machine without the daemon
        // reports no failures.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("no dbus-daemon");
        m_address = QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("bus"));
        m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--address=") + m_address,
                                                     QStringLiteral("--nofork"), QStringLiteral("--nopidfile")});
        QVERIFY(m_bus.waitForStarted());
        // waitForStarted only tells that the process runs; the socket file shows that the daemon
        // has bound its address.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_dir.filePath(QStringLiteral("bus"))), 5000);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The server connects with sessionBus(), which reads this variable. It is set for the
        // child only, so the test's own environment stays as it was.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_server.setProcessEnvironment(env);
        m_server.start(QStringLiteral(TEST_NOTIFY_SERVER), {logPath()});
        QVERIFY(m_server.waitForStarted());
        // The server logs "ready" as its last step before the event loop, so from here on the name
        // is owned.
        QTRY_COMPARE_WITH_TIMEOUT(calls(QStringLiteral("ready")).size(), 1, 5000);

        m_conn = QDBusConnection::connectToBus(m_address, QStringLiteral("notifier-test"));
        QVERIFY(m_conn.isConnected());
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("notifier-test"));
        // The server goes first, while its bus is still up. After noServerIsSilent it has already
        // ended, and terminating it again does nothing.
        for (QProcess* p : {&m_server, &m_bus}) {
            p->terminate();
            p->waitForFinished(3000);
        }
    }

    void postsSummaryBodyAndUrgency()
    {
        DesktopNotifier notifier(m_conn);
        QWidget window;
        DesktopNotifier::Message m;
        m.summary = QStringLiteral("07:30 AM");
        m.body = QStringLiteral("Wake up – café");
        m.urgency = DesktopNotifier::Urgency::Critical;
        m.timeoutMs = 0;
        m.raiseOnActivate = &window;
        QVERIFY(notifier.notify(m) != 0);
        // An empty check is enough here because this is the first test to post. Later ones find
        // older Notify lines in the log and must count.
        QTRY_VERIFY(!calls(QStringLiteral("Notify")).isEmpty());
        const QJsonObject n = calls(QStringLiteral("Notify")).last();
        QCOMPARE(n.value("summary").toString(), m.summary);
        QCOMPARE(n.value("body").toString(), m.body);
        QCOMPARE(n.value("timeout").toInt(), 0);
        // Critical travels as urgency 2, which the server logs as a plain number.
        QCOMPARE(n.value("hints").toObject().value("urgency").toInt(), 2);
        // The action list alternates key and label, so the first entry is a key. It is offered
        // because raiseOnActivate is set.
        QCOMPARE(n.value("actions").toArray().first().toString(), QStringLiteral("default"));
    }

    void withoutWindowOffersNoAction()
    {
        DesktopNotifier notifier(m_conn);
        const int before = calls(QStringLiteral("Notify")).size();
        notifier.notify({QStringLiteral("Notice"), QStringLiteral("no window")});
        QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), before + 1);
        QVERIFY(calls(QStringLiteral("Notify")).last().value("actions").toArray().isEmpty());
        // Urgency was not set in the message, so 1 (normal) is the default.
        QCOMPARE(calls(QStringLiteral("Notify")).last().value("hints").toObject().value("urgency").toInt(), 1);
    }

    void activationRaisesTheWindow()
    {
        DesktopNotifier notifier(m_conn);
        QWidget window;
        QSignalSpy activated(&notifier, &DesktopNotifier::activated);
        DesktopNotifier::Message m{QStringLiteral("Alarm"), QStringLiteral("text")};
        m.raiseOnActivate = &window;
        const int before = calls(QStringLiteral("Notify")).size();
        const quint64 handle = notifier.notify(m);
        QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), before + 1);
        // This is the server's id, which the D-Bus signals carry. The handle from notify() is the
        // notifier's own number, and the two need not be equal.
        const uint id = calls(QStringLiteral("Notify")).last().value("id").toInt();
        QTest::qWait(50); // the reply carrying the id reaches the notifier

        // Another program's notification, and an action other than the default, leave it alone.
        control(QStringLiteral("Invoke"), {id + 1000, QStringLiteral("default")});
        control(QStringLiteral("Invoke"), {id, QStringLiteral("other")});
        control(QStringLiteral("Invoke"), {id, QStringLiteral("default")});
        QTRY_COMPARE(activated.size(), 1);
        // The signal reports the handle, so the notifier has mapped the server's id back to it.
        QCOMPARE(activated.first().first().toULongLong(), handle);
        // The test never shows the window itself, so being visible can only come from the
        // activation.
        QVERIFY(window.isVisible());
    }

    void closeWithdrawsTheNotification()
    {
        DesktopNotifier notifier(m_conn);
        const int before = calls(QStringLiteral("CloseNotification")).size();
        const quint64 handle = notifier.notify({QStringLiteral("Alarm"), QStringLiteral("text")});
        QTRY_VERIFY(calls(QStringLiteral("Notify")).last().value("summary").toString() == QStringLiteral("Alarm"));
        QTest::qWait(50);
        const int id = calls(QStringLiteral("Notify")).last().value("id").toInt();
        notifier.close(handle);
        QTRY_COMPARE(calls(QStringLiteral("CloseNotification")).size(), before + 1);
        // close() was given a handle, yet the server must receive the id it issued.
        QCOMPARE(calls(QStringLiteral("CloseNotification")).last().value("id").toInt(), id);
    }

    void closeBeforeTheServerAnswered()
    {
        DesktopNotifier notifier(m_conn);
        const int before = calls(QStringLiteral("CloseNotification")).size();
        // notify() returns its handle at once and close() follows without the event loop running,
        // so the notifier does not know the server's id yet. It has to remember the request and
        // send CloseNotification when the id arrives.
        notifier.close(notifier.notify({QStringLiteral("Early"), QString()}));
        QTRY_COMPARE(calls(QStringLiteral("CloseNotification")).size(), before + 1);
        QCOMPARE(calls(QStringLiteral("CloseNotification")).last().value("id").toInt(),
                 calls(QStringLiteral("Notify")).last().value("id").toInt());
    }

    void dismissedByTheUser()
    {
        DesktopNotifier notifier(m_conn);
        QSignalSpy closed(&notifier, &DesktopNotifier::closed);
        const quint64 handle = notifier.notify({QStringLiteral("Dismiss me"), QString()});
        // The summary is used by no other test, so a match means this notification has been
        // logged.
        QTRY_VERIFY(calls(QStringLiteral("Notify")).last().value("summary").toString() == QStringLiteral("Dismiss me"));
        // Lets the reply with the id arrive, since without it the notifier could not tie the
        // coming signal to its handle.
        QTest::qWait(50);
        control(QStringLiteral("Dismiss"), {uint(calls(QStringLiteral("Notify")).last().value("id").toInt())});
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toULongLong(), handle);
        // Closing it afterwards sends nothing more.
        const int before = calls(QStringLiteral("CloseNotification")).size();
        notifier.close(handle);
        // A call that must not happen cannot be polled for, so a fixed wait gives it time to show
        // up.
        QTest::qWait(100);
        QCOMPARE(calls(QStringLiteral("CloseNotification")).size(), before);
    }

    void noBusIsSilent()
    {
        // The pattern matches every message, so a single warning fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Nothing listens at this path, so the result is a connection object that is not
        // connected.
        const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"),
                                                                   QStringLiteral("none"));
        DesktopNotifier notifier(none);
        // Handle 0 means nothing was posted, and passing it to close() must be harmless.
        QCOMPARE(notifier.notify({QStringLiteral("x"), QString()}), quint64(0));
        notifier.close(0);
    }

    void noServerIsSilent()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Only the server stops. The bus and m_conn stay up, so notify() can still send and
        // returns a real handle; the failure comes back later as an error reply.
        m_server.terminate();
        QVERIFY(m_server.waitForFinished(3000));
        DesktopNotifier notifier(m_conn);
        QSignalSpy closed(&notifier, &DesktopNotifier::closed);
        QWidget window;
        DesktopNotifier::Message m{QStringLiteral("x"), QString()};
        m.raiseOnActivate = &window;
        const quint64 handle = notifier.notify(m);
        QVERIFY(handle != 0);
        QTest::qWait(200); // the bus answers "no such service"
        notifier.close(handle);
        QVERIFY(!window.isVisible());
        // A notification that was never displayed must not be reported as closed, neither on the
        // error reply nor on close().
        QVERIFY(closed.isEmpty());
    }
};

// The tests create QWidgets, which need the application object that this macro sets up.
QTEST_MAIN(TestNotifier)
#include "tst_notifier.moc"
