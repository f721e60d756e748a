// Files as users damage them. Saves on a real, full file system: a small tmpfs
// mounted by the test in a mount namespace of its own (the mount goes away with
// the process; needs root, as the whole-program rig does, else those cases are
// skipped). And pipes, folders, sockets and dangling links in a file's place.
#include "common/FileBytes.h"
#include "common/TestHome.h"
#include "alarms/AlarmFile.h"
#include "events/EventFile.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"
#include "storage/RecordCodec.h"
#include "storage/Settings.h"
#include "shared/SafeWrite.h"
#include "traycontrol/OrvSysTr6.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/mount.h>
#include <unistd.h>

class TestFileFaults : public QObject
{
    Q_OBJECT
    TestHome m_home;
    QTemporaryDir m_mountPoint;
    QString m_dir;
    bool m_mounted = false;
    bool m_canMount = false;

    // Mounts a fresh, empty tmpfs, so every case starts with the same room.
    bool remount()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir).constData(), "tmpfs", 0, "size=256k") == 0;
        return m_mounted;
    }

    // Fills the file system, then frees `room` bytes (whole pages on tmpfs).
    static void fill(const QString& dir, qint64 room)
    {
        const QString filler = dir + QStringLiteral("/filler");
        const int fd = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        const QByteArray block(4096, 'f');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
            if (n <= 0)
                break;
            size += n;
        }
        QCOMPARE(errno, ENOSPC);
        QVERIFY(::ftruncate(fd, size - room) == 0);
        ::close(fd);
    }

    static QByteArray pattern(qsizetype size, char seed)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(seed + i * 7);
        return bytes;
    }

    // Nothing but the old file and the filler: no temporary file left behind.
    void checkNoLeftovers(const QStringList& expected)
    {
        QStringList names = QDir(m_dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.sort();
        QStringList want = expected;
        want << QStringLiteral("filler");
        want.sort();
        QCOMPARE(names, want);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_mountPoint.isValid());
        m_dir = m_mountPoint.path();
        if (::unshare(CLONE_NEWNS) != 0)
            return; // not root: the full-disk cases are skipped
        // Keep the test's mounts out of the rest of the system.
        QVERIFY(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0);
        QVERIFY2(remount(), "tmpfs could not be mounted");
        m_canMount = true;
    }

    // Each full-disk case starts on a fresh, empty file system.
    void init()
    {
        if (!QByteArray(QTest::currentTestFunction()).endsWith("KeepsOldFile"))
            return;
        if (!m_canMount)
            QSKIP("no mount namespace (needs root): a full file system cannot be made here");
        QVERIFY(remount());
    }

    void cleanupTestCase()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
    }

    // The sizes of the fault reports: 43-byte alarms, 40 events in 8,695 bytes,
    // 4 KiB free; and files larger than QSaveFile's 16 KiB buffer.
    void dataFileSaveKeepsOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<int>("room");
        QTest::newRow("alarms 43 bytes, disk full") << "Alarms.dat" << 43 << 71 << 0;
        QTest::newRow("alarms 43 bytes, 4 KiB free") << "Alarms.dat" << 43 << 9000 << 4096;
        QTest::newRow("alarms 20 KiB, 4 KiB free") << "Alarms.dat" << 20000 << 30000 << 4096;
        QTest::newRow("events 8695 bytes, disk full") << "Events.dat" << 8695 << 8900 << 0;
        QTest::newRow("events 8695 bytes, 4 KiB free") << "Events.dat" << 8695 << 8900 << 4096;
        QTest::newRow("events 40 KiB, 16 KiB free") << "Events.dat" << 40000 << 41000 << 16384;
    }
    void dataFileSaveKeepsOldFile()
    {
        QFETCH(QString, name);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        QFETCH(int, room);
        const QString path = m_dir + QLatin1Char('/') + name;
        const QByteArray old = pattern(oldSize, 'a');
        FileBytes::writeAll(path, old);
        fill(m_dir, room);

        const FileResult result = writeDataFile(path, QStringLiteral("alarms"), pattern(newSize, 'n'), false);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(QLatin1String("No space left on device")), qPrintable(result.message));
        QVERIFY(result.message.contains(QLatin1String("keeps its previous contents")));
        QCOMPARE(FileBytes::readAll(path), old);
        checkNoLeftovers({name});

        // With room again the same save goes through.
        QVERIFY(QFile::remove(m_dir + QStringLiteral("/filler")));
        QVERIFY(writeDataFile(path, QStringLiteral("alarms"), pattern(newSize, 'n'), false).ok);
        QCOMPARE(FileBytes::readAll(path), pattern(newSize, 'n'));
    }

    // A damaged data file on a full disk: no copy can be kept, so no fresh
    // start is offered and the file is never replaced in this run.
    void damagedFileWithoutRoomForACopyKeepsOldFile()
    {
        const QByteArray damaged = pattern(300, 'a');
        const QString path = m_dir + QStringLiteral("/Alarms.dat");
        FileBytes::writeAll(path, damaged);
        fill(m_dir, 0);
        ManualClock clock;
        SettingsStore store(m_dir + QStringLiteral("/settings.ini"));
        AppState state(clock, store);
        state.DataFolder = m_dir;

        const FileResult load = LoadAlarms(state);
        QVERIFY(!load.ok);
        QVERIFY2(load.message.contains(QLatin1String("could not be made (No space left on device)")),
                 qPrintable(load.message));
        QVERIFY(!load.message.contains(QLatin1String("Keep What Was Read")));
        QVERIFY(state.alarmsFileDamaged);
        QVERIFY(state.alarmsFileBlocked);

        QVERIFY(QFile::remove(m_dir + QStringLiteral("/filler")));
        const FileResult save = SaveAlarms(state);
        QVERIFY(!save.ok);
        QVERIFY2(save.message.contains(QLatin1String("is damaged, so it is not overwritten.")),
                 qPrintable(save.message));
        QVERIFY(!StartFreshAlarmFile(state).ok);
        QCOMPARE(FileBytes::readAll(path), damaged);
        QCOMPARE(QDir(m_dir).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"Alarms.dat"});
    }

    void settingsSaveKeepsOldFile_data()
    {
        QTest::addColumn<int>("chimePathLength");
        QTest::addColumn<int>("room");
        QTest::newRow("small, disk full") << 40 << 0;
        QTest::newRow("small, 4 KiB free") << 5000 << 4096;
        QTest::newRow("over 16 KiB, 8 KiB free") << 30000 << 8192;
    }
    void settingsSaveKeepsOldFile()
    {
        QFETCH(int, chimePathLength);
        QFETCH(int, room);
        const QString path = m_dir + QStringLiteral("/TavrinCal.ini");
        ManualClock clock;
        QByteArray old;
        {
            SettingsStore store(path);
            AppState state(clock, store);
            state.CustomChime = QStringLiteral("/sounds/") + QString(chimePathLength, QLatin1Char('c'));
            QVERIFY(Settings::SaveSettings(state, CalendarAppearance()));
            old = FileBytes::readAll(path);
            QVERIFY(old.size() > chimePathLength);
        }
        fill(m_dir, room);

        SettingsStore store(path);
        AppState state(clock, store);
        Settings::LoadOptions(state);
        state.Chime = 6;
        state.CustomChime += QString(chimePathLength, QLatin1Char('d'));
        QVERIFY(!Settings::SaveSettings(state, CalendarAppearance()));
        const QString message = Settings::saveFailureMessage(store);
        QVERIFY2(message.contains(QLatin1String("No space left on device")), qPrintable(message));
        QVERIFY(message.contains(path));
        QCOMPARE(FileBytes::readAll(path), old);
        checkNoLeftovers({QStringLiteral("TavrinCal.ini")});

        // The values stay in memory and reach the file once there is room.
        QVERIFY(QFile::remove(m_dir + QStringLiteral("/filler")));
        QVERIFY(store.sync());
        SettingsStore reread(path);
        AppState loaded(clock, reread);
        Settings::LoadOptions(loaded);
        QCOMPARE(loaded.Chime, qint16(6));
        QCOMPARE(loaded.CustomChime, state.CustomChime);
    }

    // The tray control's component registry: an unregister on a nearly full
    // disk fails and leaves the file as it was.
    void registrySaveKeepsOldFile_data()
    {
        QTest::addColumn<int>("extraBytes");
        QTest::addColumn<int>("room");
        QTest::newRow("small, disk full") << 100 << 0;
        // With some room QSettings' own save wrote an empty file and said all was well.
        QTest::newRow("over 4 KiB, 4 KiB free") << 6000 << 4096;
        QTest::newRow("over 16 KiB, 4 KiB free") << 20000 << 4096;
    }
    void registrySaveKeepsOldFile()
    {
        QFETCH(int, extraBytes);
        QFETCH(int, room);
        const QByteArray home = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir));
        const QString path = OrvComponentRegistryPath();
        QVERIFY(path.startsWith(m_dir));
        QCOMPARE(DllRegisterServer(), ORV_S_OK);
        {
            // Another component's entry, so that what remains is not empty.
            QFile reg(path);
            QVERIFY(reg.open(QIODevice::Append));
            reg.write("\n[Other]\nkey=" + QByteArray(extraBytes, 'x') + "\n");
        }
        const QByteArray old = FileBytes::readAll(path);
        QVERIFY(old.contains("orvSysTray6.orvSysTray"));
        fill(m_dir, room);

        QCOMPARE(DllUnregisterServer(), ORV_SELFREG_E_CLASS);
        QCOMPARE(FileBytes::readAll(path), old);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("components.ini")});

        QVERIFY(QFile::remove(m_dir + QStringLiteral("/filler")));
        QCOMPARE(DllUnregisterServer(), ORV_S_OK);
        const QByteArray after = FileBytes::readAll(path);
        QVERIFY(!after.contains("orvSysTray6.orvSysTray"));
        QVERIFY(after.contains("[Other]\nkey=" + QByteArray(extraBytes, 'x')));
        qputenv("XDG_CONFIG_HOME", home);
    }

    void specialFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        for (const char* name : {"Alarms.dat", "Events.dat", "TavrinCal.ini"}) {
            for (const char* kind : {"fifo", "folder", "socket", "dangling link"})
                QTest::addRow("%s %s", name, kind) << QString::fromLatin1(name) << QString::fromLatin1(kind);
        }
    }
    void specialFileIsLeftAlone()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.path() + QLatin1Char('/') + name;
        const QByteArray native = QFile::encodeName(path);
        int socketFd = -1;
        if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(native.constData(), 0644) == 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("socket")) {
            socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(size_t(native.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
            QVERIFY(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        } else {
            QVERIFY(::symlink("nowhere", native.constData()) == 0);
        }
        struct stat before {};
        QVERIFY(::lstat(native.constData(), &before) == 0);

        ManualClock clock;
        if (name.endsWith(QLatin1String(".ini"))) {
            // Read as missing: the defaults apply; a save is refused and told.
            SettingsStore store(path);
            AppState state(clock, store);
            state.Chime = 6;
            QVERIFY(!Settings::SaveSettings(state, CalendarAppearance()));
            QVERIFY2(Settings::saveFailureMessage(store).contains(QLatin1String("not a regular file")),
                     qPrintable(Settings::saveFailureMessage(store)));
        } else {
            SettingsStore store(dir.path() + QStringLiteral("/settings.ini"));
            AppState state(clock, store);
            state.allocateEventDays();
            state.DataFolder = dir.path();
            const bool alarms = name == QLatin1String("Alarms.dat");
            const FileResult load = alarms ? LoadAlarms(state) : LoadEventFile(state);
            QVERIFY(!load.ok);
            QVERIFY2(load.message.contains(QLatin1String("could not be read (it is not a regular file)")),
                     qPrintable(load.message));
            QVERIFY(alarms ? state.alarmsFileBlocked : state.eventsFileBlocked);
            const FileResult save = alarms ? SaveAlarms(state) : SaveEventFile(state);
            QVERIFY(!save.ok);
            QVERIFY2(save.message.contains(QLatin1String("not overwritten")), qPrintable(save.message));
            // Even unblocked, the writer itself never replaces such a thing.
            QVERIFY(!writeDataFile(path, QStringLiteral("alarms"), "new", false).ok);
        }
        struct stat after {};
        QVERIFY(::lstat(native.constData(), &after) == 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
                 QStringList{name});
        if (socketFd >= 0)
            ::close(socketFd);
    }
};

QTEST_MAIN(TestFileFaults)
#include "tst_filefaults.moc"
