// One copy per session: two objects in one process, a running copy in another
// process, and the lock a killed copy leaves behind.
#include "common/TestHome.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <thread>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Tests that share this name rely on the holder from the test before being gone; one still alive
// would make the next tryBecomePrimary() fail.
const QString kName = QStringLiteral("TavrinCalTest");

// The other process of the cross-process tests: becomes the running copy,
// says "ready", and says "activated" for every request.
int runPrimary(int argc, char** argv)
{
    // main() calls this before it makes an application object of its own, since a process may hold
    // only one QCoreApplication.
    QCoreApplication app(argc, argv);
    SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    // Nothing is printed in this case, so the parent's waitForLine() runs to its deadline and
    // reports failure.
    if (!instance.tryBecomePrimary())
        return 2;
    QObject::connect(&instance, &SingleInstance::activationRequested, [] {
        fputs("activated\n", stdout);
        // Stdout is a pipe here and therefore fully buffered: without the flush the line would sit
        // in this process while its event loop runs on.
        fflush(stdout);
    });
    fputs("ready\n", stdout);
    fflush(stdout);
    return app.exec();
}

// notifyPrimary blocks until the primary answers, so within one process it
// runs on another thread while this one serves the primary's socket.
bool notifyFromThread(const SingleInstance& second, int timeoutMs = 5000)
{
    // Only this flag is read while the thread runs, so only it is atomic. The plain bool is
    // written before the flag is set and read after join().
    std::atomic<bool> done{false};
    bool answered = false;
    std::thread t([&] {
        answered = second.notifyPrimary(timeoutMs);
        done = true;
    });
    // The 20 ms only caps one round of events. The loop has no deadline of its own and ends when
    // notifyPrimary() returns, with an answer or without.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    t.join();
    // Gives the primary one more round for events still queued when the answer arrived. Callers
    // still wait with QTRY_COMPARE, as one round need not be enough.
    QCoreApplication::processEvents();
    return answered;
}

// Works as notifyFromThread() does, but hands over a path and has a fixed limit of 5000 ms.
bool openFromThread(const SingleInstance& second, const QString& path)
{
    std::atomic<bool> done{false};
    bool answered = false;
    std::thread t([&] {
        answered = second.openInPrimary(path, 5000);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    t.join();
    QCoreApplication::processEvents();
    return answered;
}

// A plain client connection to the running copy's socket; -1 on failure.
int connectTo(const QString& serverName)
{
    // A name with a slash is already a full path; a plain one stands for a socket in the temporary
    // folder, so "abc" becomes "/tmp/abc" where that folder is /tmp.
    const QByteArray path = QFile::encodeName(serverName.contains(QLatin1Char('/'))
                                                  ? serverName
                                                  : QDir::tempPath() + QLatin1Char('/') + serverName);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed structure supplies the closing NUL, so the path must leave one byte free: with
    // the 108 bytes Linux gives sun_path, 107 is the longest that passes.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // On success the caller owns the descriptor and has to close it; on failure it is closed
    // below.
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

} // namespace

// Every test makes its own SingleInstance objects, and their destruction at the end of the test
// frees the name for the next one. Where the primary lives in this process, the main thread must
// keep processing events while another thread asks; where it is a child process, the main thread
// may block in the request itself.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    TestHome home;
    QString runtime;

    // Runs this same test program again with "--primary", which main() routes to runPrimary(). The
    // child inherits XDG_RUNTIME_DIR and so arrives at the same lock and socket. True means that
    // the child has reported itself as primary, not merely that it started.
    bool startPrimaryProcess(QProcess& process, const QString& name)
    {
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--primary"), name});
        if (!process.waitForStarted())
            return false;
        return waitForLine(process, "ready");
    }
    static bool waitForLine(QProcess& process, const QByteArray& line)
    {
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            // Looked at before waiting, because a line that is already buffered raises no new
            // readyRead. Only the first full line counts: a different one fails at once instead of
            // being skipped.
            if (process.canReadLine())
                return process.readLine().trimmed() == line;
            process.waitForReadyRead(100);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        runtime = home.path() + QStringLiteral("/run");
        QVERIFY(QDir().mkpath(runtime));
        // Owner-only access, as the XDG base directory specification requires of a runtime folder.
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }

    void namesArePerUserInTheRuntimeFolder()
    {
        SingleInstance instance(kName);
        const QString uid = QString::number(::getuid());
        QCOMPARE(QFileInfo(instance.lockFilePath()).absolutePath(), runtime);
        QCOMPARE(QFileInfo(instance.serverName()).absolutePath(), runtime);
        QVERIFY(QFileInfo(instance.lockFilePath()).fileName().contains(uid));
        QVERIFY(QFileInfo(instance.serverName()).fileName().contains(uid));
        // Both sit in the same folder, so equal names would make the lock and the socket compete
        // for one file.
        QVERIFY(instance.lockFilePath() != instance.serverName());
    }

    void runtimeFolderTooLongForASocketAddress()
    {
        // The two added parts alone come to 122 characters (2 × 60 plus two slashes), over the 108
        // bytes of a Linux socket address however short the base folder is.
        const QString deep = runtime + QLatin1Char('/') + QString(60, QLatin1Char('d')) + QLatin1Char('/')
            + QString(60, QLatin1Char('e'));
        QVERIFY(QDir().mkpath(deep));
        QVERIFY(QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", deep.toLocal8Bit());
        SingleInstance first(kName);
        SingleInstance second(kName);
        // Put back before the first check, since a failing check leaves the function and would
        // pass the deep folder on to later tests. The first two objects must keep the names they
        // took under it.
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        SingleInstance elsewhere(kName);

        QCOMPARE(QFileInfo(first.lockFilePath()).absolutePath(), deep);
        // A plain name (in the temporary folder) that still tells runtime folders apart.
        QVERIFY(!first.serverName().contains(QLatin1Char('/')));
        QVERIFY(first.serverName().contains(QString::number(::getuid())));
        QCOMPARE(second.serverName(), first.serverName());
        QVERIFY(elsewhere.serverName() != first.serverName());

        QVERIFY(first.tryBecomePrimary());
        QVERIFY(!second.tryBecomePrimary());
        QVERIFY(elsewhere.tryBecomePrimary()); // another session
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        QSignalSpy elsewhereActivations(&elsewhere, &SingleInstance::activationRequested);
        QVERIFY(notifyFromThread(second));
        QTRY_COMPARE(activations.size(), 1);
        QCOMPARE(elsewhereActivations.size(), 0);
    }

    void secondObjectNotifiesTheFirst()
    {
        SingleInstance first(kName);
        SingleInstance second(kName);
        QVERIFY(first.tryBecomePrimary());
        QVERIFY(first.isPrimary());
        QVERIFY(!second.tryBecomePrimary());
        QVERIFY(!second.isPrimary());
        QVERIFY(first.tryBecomePrimary()); // asking again changes nothing

        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        QVERIFY(notifyFromThread(second));
        QTRY_COMPARE(activations.size(), 1);
        QVERIFY(notifyFromThread(second));
        // The spy keeps its count, so 2 shows that the second request was neither dropped nor
        // merged with the first.
        QTRY_COMPARE(activations.size(), 2);
    }

    void onlyTheRequestLineActivates()
    {
        SingleInstance first(kName);
        SingleInstance second(kName);
        QVERIFY(first.tryBecomePrimary());
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        // A client that says nothing stays connected while another asks; one
        // that says something else gets no answer and shows nothing.
        const int silent = connectTo(first.serverName());
        const int stranger = connectTo(first.serverName());
        QVERIFY(silent >= 0 && stranger >= 0);
        QCOMPARE(::write(stranger, "show\n", 5), ssize_t(5));
        QByteArray answer;
        QDeadlineTimer deadline(5000);
        char buffer[16];
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Must not block: the server runs on this same thread and can only react in
            // processEvents() above. A negative result means nothing has come yet, 0 that the
            // server closed the connection.
            const ssize_t n = ::recv(stranger, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                answer.append(buffer, n);
            if (n == 0 || deadline.hasExpired())
                break;
        }
        QVERIFY(!deadline.hasExpired()); // the server hung up
        QCOMPARE(answer, QByteArray());
        QVERIFY(notifyFromThread(second));
        QTRY_COMPARE(activations.size(), 1);
        // Leaves time for a late, wrong activation from either of the other two clients to show
        // up.
        QTest::qWait(50);
        QCOMPARE(activations.size(), 1);
        ::close(silent);
        ::close(stranger);
    }

    // A file handed to a second start reaches the running copy whole, as an
    // absolute path, whatever its characters; it does not count as "show".
    void fileIsOpenedByTheRunningCopy_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("received");
        const QString cwd = QDir::currentPath();
        QTest::newRow("absolute") << QStringLiteral("/home/ann/school.ics") << QStringLiteral("/home/ann/school.ics");
        QTest::newRow("relative") << QStringLiteral("cal/holidays.ics") << cwd + QStringLiteral("/cal/holidays.ics");
        // Characters that would break a message sent as a plain line or with percent escapes if
        // the path went in raw.
        QTest::newRow("blanks, line feed, percent, accents")
            << QStringLiteral("/home/ann/My Caléndar\n100%.ics") << QStringLiteral("/home/ann/My Caléndar\n100%.ics");
        // 3014 characters in all, to show that a long path is not cut short.
        QTest::newRow("long") << QStringLiteral("/home/ann/") + QString(3000, QLatin1Char('x')) + QStringLiteral(".ics")
                              << QStringLiteral("/home/ann/") + QString(3000, QLatin1Char('x')) + QStringLiteral(".ics");
    }
    void fileIsOpenedByTheRunningCopy()
    {
        QFETCH(QString, given);
        QFETCH(QString, received);
        SingleInstance first(kName);
        SingleInstance second(kName);
        QVERIFY(first.tryBecomePrimary());
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        QSignalSpy opens(&first, &SingleInstance::openRequested);
        QVERIFY(openFromThread(second, given));
        QTRY_COMPARE(opens.size(), 1);
        QCOMPARE(opens.at(0).at(0).toString(), received);
        QCOMPARE(activations.size(), 0);
    }

    void openBeforeAnyoneListensIsKept()
    {
        SingleInstance first(kName);
        SingleInstance second(kName);
        QVERIFY(first.tryBecomePrimary());
        QVERIFY(openFromThread(second, QStringLiteral("/home/ann/a.ics")));
        QVERIFY(openFromThread(second, QStringLiteral("/home/ann/b.ics")));
        // Connected only after both requests were answered, so the paths must have been stored,
        // each one and in order, not just the latest.
        QSignalSpy opens(&first, &SingleInstance::openRequested);
        QTRY_COMPARE(opens.size(), 2);
        QCOMPARE(opens.at(0).at(0).toString(), QStringLiteral("/home/ann/a.ics"));
        QCOMPARE(opens.at(1).at(0).toString(), QStringLiteral("/home/ann/b.ics"));
    }

    void theLockGoesWithTheFirst()
    {
        {
            SingleInstance first(kName);
            QVERIFY(first.tryBecomePrimary());
        }
        SingleInstance next(kName);
        QVERIFY(next.tryBecomePrimary());
    }

    void noRunningCopyMeansNoAnswer()
    {
        // No other test uses this name, so nothing holds it. With no primary on this thread to
        // serve, the call may block here directly.
        SingleInstance lonely(QStringLiteral("TavrinCalNobody"));
        QVERIFY(!lonely.notifyPrimary(300));
    }

    void requestBeforeAnyoneListensIsKept()
    {
        SingleInstance first(kName);
        SingleInstance second(kName);
        QVERIFY(first.tryBecomePrimary());
        // The program is still starting: nothing is connected yet.
        QVERIFY(notifyFromThread(second));
        // A request emitted during this round, with no listener yet, would be lost.
        QCoreApplication::processEvents();
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        QTRY_COMPARE(activations.size(), 1);
        QTest::qWait(100);
        QCOMPARE(activations.size(), 1);
    }

    void otherProcessIsTheRunningCopy()
    {
        QProcess primary;
        QVERIFY(startPrimaryProcess(primary, kName));
        SingleInstance second(kName);
        QVERIFY(!second.tryBecomePrimary());
        // Called without a helper thread, because the primary answers from the event loop of its
        // own process.
        QVERIFY(second.notifyPrimary());
        QVERIFY(waitForLine(primary, "activated"));
        primary.kill();
        // Once the child has ended, the lock it leaves names a dead process, which the next test's
        // primary with the same name can take over.
        primary.waitForFinished();
    }

    void lockOfAKilledCopyIsTakenOver()
    {
        QProcess primary;
        QVERIFY(startPrimaryProcess(primary, kName));
        SingleInstance probe(kName);
        QVERIFY(!probe.tryBecomePrimary());
        // SIGKILL: the lock file and the socket file stay behind.
        primary.kill();
        QVERIFY(primary.waitForFinished());
        QVERIFY(QFileInfo::exists(probe.lockFilePath()));
        QVERIFY(QFileInfo::exists(probe.serverName()));
        // The socket file is still there but nobody listens behind it, so its existence alone must
        // not pass for an answer.
        QVERIFY(!probe.notifyPrimary(300));

        SingleInstance next(kName);
        // Has to replace the socket file as well as the lock, since binding to a path that already
        // exists fails.
        QVERIFY(next.tryBecomePrimary());
        // ...and it answers on the old socket name.
        QSignalSpy activations(&next, &SingleInstance::activationRequested);
        QVERIFY(notifyFromThread(probe));
        QTRY_COMPARE(activations.size(), 1);
    }

    void liveLockIsHonouredEvenWithoutAnAnswer()
    {
        // A lock file naming a live process of this program is honoured even
        // when nobody answers on the socket.
        QProcess primary;
        QVERIFY(startPrimaryProcess(primary, QStringLiteral("TavrinCalSilent")));
        SingleInstance silent(QStringLiteral("TavrinCalSilent"));
        // Removes only the name in the file system: the child lives on and keeps its lock, but new
        // clients can no longer reach it.
        QFile::remove(silent.serverName());
        QVERIFY(!silent.tryBecomePrimary());
        QVERIFY(!silent.notifyPrimary(300));
        primary.kill();
        primary.waitForFinished();
        // The same object was refused above, so a refusal must not be final: the lock is judged
        // anew on each call.
        QVERIFY(silent.tryBecomePrimary());
    }
};

int main(int argc, char** argv)
{
    // Checked before QTest sees the arguments, as it would reject the unknown option. The count of
    // 3 guarantees the argv[2] that runPrimary() reads.
    if (argc == 3 && qstrcmp(argv[1], "--primary") == 0)
        return runPrimary(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
