// Passwords in a real secret store: gnome-keyring-daemon on a private
// session bus the test starts, never in the settings file or the cache.
#include "RigProcess.h"

#include "othercalendars/CalendarCredentials.h"
#include "othercalendars/OtherCalendars.h"

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs initTestCase() first, then the other slots in the order declared. Members go in
// reverse order: the keyring stops while its bus still runs, and the directory both use is removed
// last.
class TestCalendarPasswords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keptInTheSecretStore();
    void neverInAFile();

private:
    QTemporaryDir m_dir;
    RigProcess m_bus;
    RigProcess m_keyring;
};

void TestCalendarPasswords::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString home = m_dir.filePath("home");
    const QString run = m_dir.filePath("run");
    QVERIFY(QDir().mkpath(home + "/.local/share"));
    QVERIFY(QDir().mkpath(run));
    // The runtime directory has to be open to its owner alone, as the XDG base directory rules
    // demand.
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Set before any daemon starts, because child processes get a copy of the environment as it is
    // at their start. Settings, cache and keyring files then land below the temporary home, which
    // neverInAFile() searches.
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
    qputenv("XDG_RUNTIME_DIR", run.toUtf8());

    const QString bus = m_dir.filePath("bus");
    QVERIFY(m_bus.start("dbus-daemon", {"--session", "--address=unix:path=" + bus, "--nofork", "--nopidfile"}));
    // start() only tells that the program runs; the socket file shows that the bus has got as far
    // as creating its address.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(bus); }, 20000));
    // Before the first use of the bus in this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus).toUtf8());

    // --unlock makes the "login" collection with the password read from standard input.
    QVERIFY(m_keyring.start("gnome-keyring-daemon", {"--foreground", "--components=secrets", "--unlock"},
                            QProcessEnvironment::systemEnvironment()));
    m_keyring.process().write("keyring-password");
    // Closing the channel gives the daemon the end of input, which marks the end of the password.
    m_keyring.process().closeWriteChannel();
    // GetNameOwner answers with an error while nobody owns the name. dbus-send then exits with
    // non-zero, runTool() gives false and the next round asks again, until the keyring has
    // registered.
    QVERIFY(QTest::qWaitFor(
        [] {
            return runTool("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                         "/org/freedesktop/DBus", "org.freedesktop.DBus.GetNameOwner",
                                         "string:org.freedesktop.secrets"});
        },
        20000));
}

void TestCalendarPasswords::keptInTheSecretStore()
{
    const QUrl url("https://tester@calendar.example/dav/tester/work/");
    {
        CalendarCredentials check;
        // -1 means no answer yet, 0 a refusal and 1 success. A timeout therefore fails at the
        // wait, and a refusal at the next check, which prints the reason.
        int there = -1;
        check.checkSecretStore([&](bool ok) { there = ok; });
        QVERIFY(QTest::qWaitFor([&] { return there != -1; }, 20000));
        QVERIFY2(there == 1, qPrintable(check.lastError()));
    }
    {
        CalendarCredentials writer;
        int stored = -1;
        writer.store(url, {"tester", "Keyring-Only-Pw-4711"}, [&](bool ok) { stored = ok; });
        QVERIFY(QTest::qWaitFor([&] { return stored != -1; }, 20000));
        QVERIFY2(stored == 1, qPrintable(writer.lastError()));
        QVERIFY(writer.secretStoreAvailable());
    }
    // A new run reads it back from the store, not from memory.
    CalendarCredentials reader;
    Credentials back;
    bool answered = false;
    // No user is passed here, yet the answer must name tester, the user in the address.
    reader.read(url, {}, [&](Credentials c) {
        back = c;
        answered = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return answered; }, 20000));
    QCOMPARE(back.user, QStringLiteral("tester"));
    QCOMPARE(back.password, QStringLiteral("Keyring-Only-Pw-4711"));

    // Another user on the same server has a password of their own.
    answered = false;
    // back still holds the first password at this point, so the empty one expected below can only
    // come from this answer.
    reader.read(url, "someone-else", [&](Credentials c) {
        back = c;
        answered = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return answered; }, 20000));
    QCOMPARE(back.password, QString());

    reader.remove(url, {});
    CalendarCredentials after;
    answered = false;
    QTest::qWait(0);
    // remove() is given no callback, so its effect is checked by reading. back.password is already
    // empty from the check before, which is why answered is tested first: without it the wait
    // would succeed before the store had replied.
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (answered)
                return back.password.isEmpty();
            after.read(url, {}, [&](Credentials c) {
                back = c;
                answered = true;
            });
            return false;
        },
        20000));
}

void TestCalendarPasswords::neverInAFile()
{
    // The calendar list and its copies hold the address, never the password.
    const QString ini = m_dir.filePath("home/.config/TavrinCal/TavrinCal.ini");
    SettingsStore settings(ini);
    ManualClock clock(QDateTime(QDate(2027, 1, 5), QTime(8, 0)));
    OtherCalendars oc(clock, settings);
    OtherCalendarEntry e;
    // A local address on port 1, where no server is expected, so that the fetch ends in the Failed
    // state awaited below.
    e.url = "https://tester@127.0.0.1:1/dav/";
    e.name = "Work";
    e.color = Qt::red;
    QVERIFY(oc.add(e));
    // Starts as false and the wait is for true, so a refused store also ends as a timeout here.
    bool stored = false;
    oc.credentials().store(QUrl(e.url), {"tester", "Keyring-Only-Pw-4711"}, [&](bool ok) { stored = ok; });
    QVERIFY(QTest::qWaitFor([&] { return stored; }, 20000));
    oc.start();
    // Entry 0 is the one added above. Waiting for its failure lets the search below cover what
    // gets written up to and including an attempt to fetch.
    QVERIFY(QTest::qWaitFor([&] { return oc.status(0).state == CalendarStatus::State::Failed; }, 40000));
    QVERIFY(QFile::exists(ini));
    // Hidden is needed because .config, .cache and .local start with a dot and would otherwise be
    // skipped with all they hold.
    QDirIterator it(m_dir.filePath("home"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Counts only files that could be opened, so that the check at the end fails if nothing
        // was really searched.
        ++files;
        // The keyring's own file is encrypted with its password.
        QVERIFY2(!f.readAll().contains("Keyring-Only-Pw-4711"), qPrintable(f.fileName()));
    }
    QVERIFY(files > 0);
}

// Gives the test an event loop, which the waits need for their callbacks, but needs no display.
QTEST_GUILESS_MAIN(TestCalendarPasswords)
#include "tst_calendarpasswords.moc"
