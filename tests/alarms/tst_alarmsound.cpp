/*
 * Rings alarm windows with a generated 1.5 second tone and checks the timing: a second alarm waits
 * until the first sound has ended, and OK cuts a sound short. The tone is written once, then each
 * test fills the table from slot 1 and rings through calls that block while the sound plays. Order
 * is judged by a log of player commands, duration by elapsed time.
 */
#include "AlarmTestUtil.h"

#include "alarms/AlarmCheck.h"
#include "alarms/AlarmScheduler.h"
#include "alarms/AlarmWindows.h"
#include "alarms/frmTavCalAlarm.h"
#include "platform/Clock.h"
#include "platform/DesktopNotifier.h"
#include "platform/SettingsStore.h"
#include "sound/WavePlayer.h"
#include "storage/AppState.h"
#include "common/TestHome.h"

#include <QPointer>
#include <QPushButton>
#include <QtEndian>
#include <QtMath>
#include <QtTest>

#include <unistd.h>

namespace {

// A mono 16-bit tone of the given length.
void writeTone(const QString& path, int ms)
{
    const int rate = 22050;
    const int frames = rate * ms / 1000;
    // Two bytes per frame: 1500 ms give 33075 frames and 66150 bytes.
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(qint16(8000 * qSin(2 * M_PI * 440 * i / rate)), pcm.data() + 2 * i);
    QByteArray wav("RIFF");
    auto u32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto u16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    // A RIFF size leaves out the first 8 bytes of the file: 36 more header bytes plus the samples,
    // here 66186.
    u32(36 + pcm.size());
    wav += "WAVEfmt ";
    // Plain PCM, one channel, 2 bytes per frame. The byte rate must equal the sample rate times
    // the frame size, 22050 * 2 = 44100.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    wav += "data";
    u32(pcm.size());
    wav += pcm;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(wav);
}

} // namespace

// Alarm windows with real sound; needs the test rig's sound server.
class tst_AlarmSound : public QObject
{
    Q_OBJECT

private:
    AlarmFixture m_fixture;
    ManualClock& m_clock = m_fixture.clock;
    AppState& m_state = m_fixture.state;
    QString m_tone;

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, so the tone is not written either.
        if (qEnvironmentVariable("TAVRIN_TEST_SOUND") != QLatin1String("1"))
            QSKIP("no sound server (TAVRIN_TEST_SOUND is not 1)");
        m_tone = m_fixture.home.path() + QStringLiteral("/tone.wav");
        writeTone(m_tone, 1500);
    }

    // Runs between the tests, so the reset must leave the tone in the home folder, as it is not
    // written again.
    void cleanup() { m_fixture.reset(); }

    void secondWindowAfterFirstSoundEnded()
    {
        m_clock.set(QDateTime(QDate(2025, 1, 6), QTime(7, 30))); // a Monday
        // Leaves just slot 0, so the two alarms get slots 1 and 2 and appear in the log as D1 and
        // D2.
        m_state.Alarms = QVector<AlarmRecord>(1);
        m_state.Alarms.append(makeAlarm(7, 30, {1}, -1, QStringLiteral("first"), m_tone));
        m_state.Alarms.append(makeAlarm(7, 30, {1}, -1, QStringLiteral("second"), m_tone));

        QStringList log;
        QObject scope; // ends the connections below with this function
        QElapsedTimer clock;
        clock.start();
        qint64 firstEnded = -1, secondShown = -1;
        // As the program rings them: the scheduler decides, the windows open.
        AlarmScheduler scheduler(m_state);
        AlarmWindows windows(m_state);
        // A connection name that was not opened gives a disconnected bus, so no desktop
        // notification goes out.
        DesktopNotifier quiet{QDBusConnection(QStringLiteral("no bus"))};
        windows.setNotifier(&quiet);
        QString tag; // of the alarm ringing now
        // Slots run in the order they were connected: this one sets the tag, then the window opens
        // and blocks, then the last one logs "returned". Changing the order would mislabel the
        // log.
        connect(&scheduler, &AlarmScheduler::ringing, &scope,
                [&](const AlarmRinging& r) { tag = QStringLiteral("D%1").arg(r.due.id); });
        windows.setWindowHook([&](frmTavCalAlarm& w) {
            // The tag is copied at this point, so later commands of this player keep the name of
            // their own alarm.
            connect(&w.player(), &WavePlayer::commandIssued, &scope, [&, tag](const QString& command) {
                log.append(tag + QLatin1Char(' ') + command);
                if (tag == QLatin1String("D1") && command == QLatin1String("Close") && firstEnded < 0)
                    firstEnded = clock.elapsed();
            });
        });
        connect(&scheduler, &AlarmScheduler::ringing, &windows, &AlarmWindows::open);
        connect(&scheduler, &AlarmScheduler::ringing, &scope, [&] {
            if (tag == QLatin1String("D2"))
                secondShown = clock.elapsed();
            log.append(tag + QStringLiteral(" returned"));
        });
        const qint64 now = WallMinute::of(m_clock.now());
        // The range reaches from one minute before to the current minute, so both 7:30 alarms fall
        // due in a single check.
        scheduler.check({now - 1, now});
        const QStringList expected{"D1 Open", "D1 Play", "D1 Close", "D1 returned",
                                   "D2 Open", "D2 Play", "D2 Close", "D2 returned"};
        QCOMPARE(log, expected);
        // The first sound really played (it was not cut short).
        QVERIFY2(firstEnded >= 1400, qPrintable(QString::number(firstEnded)));
        QVERIFY(secondShown > firstEnded);
    }

    void okEndsPlayingSound()
    {
        m_state.Alarms = QVector<AlarmRecord>(1);
        m_state.Alarms.append(makeAlarm(7, 30, {1}, -1, QString(), m_tone));
        QPointer<frmTavCalAlarm> w = new frmTavCalAlarm(m_state);
        bool playingAtClick = false;
        // Must be set before FireAlarm, which blocks; the click arrives while that call is still
        // running.
        QTimer::singleShot(300, w, [&] {
            playingAtClick = w->player().Mode() == WavePlayer::ModePlaying;
            QTest::mouseClick(w->cmdOk, Qt::LeftButton);
        });
        QElapsedTimer t;
        t.start();
        w->FireAlarm(1, DailyAlarmKind);
        const qint64 took = t.elapsed();
        QVERIFY(playingAtClick);
        QVERIFY2(took < 1200, qPrintable(QString::number(took))); // the 1.5 s tone was cut
        QVERIFY(!w.isNull());
        QCOMPARE(w->player().Mode() == WavePlayer::ModePlaying, false);
        // The window deletes itself by a deferred event, so it still exists after FireAlarm.
        // Delivering that event here makes the QPointer null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }
};

// Qt 6.4 can crash while shutting down after audio output was used: end the
// process as soon as the result is known.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tst_AlarmSound test;
    // Keeps the result for _exit, which skips destructors and exit handlers but still reports the
    // status.
    const int status = QTest::qExec(&test, argc, argv);
    ::_exit(status);
}

#include "tst_alarmsound.moc"
