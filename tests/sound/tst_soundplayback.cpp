// Real playback on the test sound server (a PulseAudio null sink): how long the
// caller waits, that events keep running meanwhile, and, by recording the
// sink's monitor, that the clip's sound reached the server.
#include "TestWaves.h"
#include "sound/PlayWaveAndWait.h"
#include "sound/WavePlayer.h"

#include <QApplication>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QAudioDevice>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sndfile.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// When set and not empty, this variable makes main() run the child instead of the tests, and its
// value is the file to play.
const char* const ChildVariable = "TAVRIN_SOUND_TEST_CHILD";

// `ms` is how long the call took, and `ticks` how often the timer fired meanwhile. A call that
// blocked without running events would show a long time and no ticks.
struct Timed
{
    qint64 ms = 0;
    int ticks = 0;
};

// PlayWaveAndWait under a 20 ms timer that counts how often it got through.
Timed playTimed(WavePlayer& player, const QString& file)
{
    Timed t;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++t.ticks; });
    // Started before the call, but it can fire only while PlayWaveAndWait() itself runs an event
    // loop, as nothing else here does.
    timer.start(20);
    QElapsedTimer clock;
    clock.start();
    PlayWaveAndWait(player, file);
    t.ms = clock.elapsed();
    return t;
}

// Lets the event loop run for a while.
void pause(int ms)
{
    // Sleeping would hold up timers and sockets, so events are handled in passes of about 10 ms at
    // most until the time is up.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A value of -1 means that sox gave no figure.
struct Measure
{
    double rms = -1;
    double audible = -1;
};

double statValue(const QString& out, const QString& label)
{
    // The label is escaped because "Length (seconds)" holds brackets. The optional colon and the
    // run of blanks let "Length (seconds):   2.000000" yield 2.0.
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral(":?\\s+(-?[0-9.]+)"));
    const auto m = re.match(out);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

QString runSox(const QStringList& args)
{
    QProcess sox;
    // sox prints its statistics on standard error, so both channels are read as one.
    sox.setProcessChannelMode(QProcess::MergedChannels);
    sox.start(QStringLiteral("sox"), args);
    // Also false when sox can't be started. The empty text then gives -1 in statValue().
    if (!sox.waitForFinished(30000))
        return QString();
    return QString::fromLocal8Bit(sox.readAll());
}

Measure measure(const QString& recording)
{
    Measure m;
    const QString stat = runSox({recording, QStringLiteral("-n"), QStringLiteral("stat")});
    // The blanks inside the label are matched one for one, so they have to stay as sox prints
    // them.
    m.rms = statValue(stat, QStringLiteral("RMS     amplitude"));
    // `silence` cuts only the start, up to the first sound above 1%. Reversing, cutting again and
    // reversing back removes the end too. A gap inside the clip is not cut and counts towards the
    // length.
    const QString trimmed = runSox({recording, QStringLiteral("-n"), QStringLiteral("silence"), "1", "0.005",
                                    "1%", "reverse", "silence", "1", "0.005", "1%", "reverse", "stat"});
    m.audible = statValue(trimmed, QStringLiteral("Length (seconds)"));
    if (m.audible < 0)
        m.audible = 0; // nothing above the threshold: sox reports no stat at all
    return m;
}

// Records the null sink's monitor while `play` runs.
bool recordWhile(const QString& file, const std::function<void()>& play)
{
    QProcess rec;
    rec.start(QStringLiteral("parecord"),
              {QStringLiteral("-d"), QStringLiteral("testnull.monitor"), QStringLiteral("--latency-msec=20"),
               QStringLiteral("--file-format=wav"), file});
    if (!rec.waitForStarted(5000))
        return false;
    // Gives the recorder time to connect, so that the start of the clip isn't missed. The pause
    // after play() lets the last of the sound reach the recording.
    pause(400);
    play();
    pause(400);
    ::kill(pid_t(rec.processId()), SIGINT);
    // A normal exit shows that parecord handled the interrupt and ended by itself; a process ended
    // by the signal would count as crashed.
    return rec.waitForFinished(10000) && rec.exitStatus() == QProcess::NormalExit;
}

// Hands the clip to the sink but, once `stallAt` bytes are read, reads
// nothing until released, as a feed that comes too late on a busy machine does.
class StallingFeed : public QIODevice
{
public:
    // The clip becomes the parent and deletes the feed with itself, so the test only borrows the
    // pointer. The device is opened here because the sink reads from it without opening it.
    StallingFeed(QIODevice* clip, qint64 stallAt)
        : QIODevice(clip)
        , m_clip(clip)
        , m_stallAt(stallAt)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Follows the clip even during a stall, so a stall looks like data that is late and not like
    // the end.
    bool atEnd() const override { return m_clip->atEnd(); }
    qint64 bytesAvailable() const override { return m_stalled() ? 0 : m_clip->bytesAvailable(); }
    qint64 clipPos() const { return m_clip->pos(); }
    qint64 clipSize() const { return m_clip->size(); }
    int stalledReads() const { return m_stalledReads; }
    void release()
    {
        // Has to come before the signal: a reader that answers readyRead() at once would otherwise
        // run into the stall again.
        m_stallAt = -1;
        emit readyRead();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_stalled()) {
            ++m_stalledReads;
            // On a sequential device 0 means nothing to read for now, while -1 would mean the end.
            return 0;
        }
        // Stops a read exactly at the stall point: with the stall at 1000 and the clip at 900, a
        // request for 4096 bytes gets 100.
        if (m_stallAt >= 0)
            maxSize = std::min(maxSize, m_stallAt - m_clip->pos());
        return m_clip->read(data, maxSize);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // A negative stall point, as release() sets it, never stalls.
    bool m_stalled() const { return m_stallAt >= 0 && m_clip->pos() >= m_stallAt; }

    QIODevice* m_clip;
    qint64 m_stallAt;
    int m_stalledReads = 0;
};

// The child: plays one file with whatever sound server its environment gives
// it, prints how long that took and whether an output existed.
int childMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(qgetenv(ChildVariable));
    QElapsedTimer t;
    // Local 8-bit text, as the parent's environment passes the path on.
    t.start();
    // Asked after the timer has started, so a slow search for a sound server counts towards the
    // time.
    const bool hasOutput = !QMediaDevices::defaultAudioOutput().isNull();
    WavePlayer player;
    PlayWaveAndWait(player, file);
    // noSoundServerReturnsAtOnce() reads this line with a regular expression, so the two have to
    // change together.
    std::printf("elapsed=%lld output=%d mode=%d\n", qint64(t.elapsed()), int(hasOutput), player.Mode());
    // main() ends the child with _exit, which leaves unflushed output unwritten.
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestSoundPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void twoSecondClipKeepsTheCallerWhileEventsRun();
    void brokenFilesReturnAtOnce_data();
    void brokenFilesReturnAtOnce();
    void recordingHearsTheClipAndNothingForAMissingFile();
    void commonFormatsPlay_data();
    void commonFormatsPlay();
    void noSoundServerReturnsAtOnce();
    void stalledSinkEndsAtTheSafetyBound();
    void underrunIsNotTheEnd();
    void secondPlaybackDuringTheFirstEndsBoth();

private:
    QString path(const char* name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }
    QTemporaryDir m_dir;
};

void TestSoundPlayback::initTestCase()
{
    // Skipping in initTestCase() skips every test of the class, so none of them runs without the
    // sound server.
    if (qEnvironmentVariableIsEmpty("TAVRIN_TEST_SOUND"))
        QSKIP("needs the test sound server (tools/testrig.sh)");
    QVERIFY(m_dir.isValid());
    QVERIFY(!QMediaDevices::defaultAudioOutput().isNull());
    // Comes first because the header-only and the cut files are made from it.
    QVERIFY(TestWaves::writeTone(path("two.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 2.0));
    QVERIFY(TestWaves::writeEmpty(path("empty.wav")));
    QVERIFY(TestWaves::writeHeaderOnly(path("header.wav"), path("two.wav")));
    QVERIFY(TestWaves::writeCutShort(path("cut.wav"), path("two.wav")));
    QVERIFY(TestWaves::writeGarbage(path("garbage.wav")));
    QVERIFY(TestWaves::writeRiffGarbage(path("riffgarbage.wav")));
}

void TestSoundPlayback::twoSecondClipKeepsTheCallerWhileEventsRun()
{
    WavePlayer player;
    const Timed t = playTimed(player, path("two.wav"));
    qInfo("PlayWaveAndWait, 2.0 s clip: %lld ms, %d timer ticks", t.ms, t.ticks);
    // The clip, its short tail and the sink's start; far below the safety bound.
    QVERIFY2(t.ms >= 1950 && t.ms <= 2000 + WavePlayer::TailSilenceMs + 800, qPrintable(QString::number(t.ms)));
    // A 20 ms timer kept firing all along.
    QVERIFY2(t.ticks >= 60, qPrintable(QString::number(t.ticks)));
    QCOMPARE(player.Mode(), WavePlayer::ModeNotOpen);

    // The same player plays again after a close.
    const Timed again = playTimed(player, path("two.wav"));
    QVERIFY2(again.ms >= 1950, qPrintable(QString::number(again.ms)));
}

void TestSoundPlayback::brokenFilesReturnAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("empty path") << QString();
    QTest::newRow("missing") << path("missing.wav");
    QTest::newRow("0-byte") << path("empty.wav");
    QTest::newRow("header only") << path("header.wav");
    // Half the samples are still there, yet the file is expected to be refused and not played as
    // far as it goes.
    QTest::newRow("cut short") << path("cut.wav");
    QTest::newRow("garbage") << path("garbage.wav");
    QTest::newRow("RIFF with garbage") << path("riffgarbage.wav");
}

void TestSoundPlayback::brokenFilesReturnAtOnce()
{
    QFETCH(QString, file);
    WavePlayer player;
    const Timed t = playTimed(player, file);
    qInfo("PlayWaveAndWait, %s: %lld ms", QTest::currentDataTag(), t.ms);
    // One tick would mean that an event loop had been entered, so this is a stricter check than
    // the time limit below.
    QCOMPARE(t.ticks, 0); // never waited for anything
    QVERIFY2(t.ms < 500, qPrintable(QString::number(t.ms)));
    QCOMPARE(player.Mode(), WavePlayer::ModeNotOpen);
}

void TestSoundPlayback::recordingHearsTheClipAndNothingForAMissingFile()
{
    WavePlayer player;
    QVERIFY(recordWhile(path("rec-two.wav"), [&] { PlayWaveAndWait(player, path("two.wav")); }));
    const Measure clip = measure(path("rec-two.wav"));
    qInfo("recorded 2.0 s clip: RMS %.4f, audible %.3f s", clip.rms, clip.audible);
    // A sine of amplitude 0.5 has an RMS of about 0.35, so this limit only tells sound from
    // silence. The length check below is the one that notices a lost start or end.
    QVERIFY2(clip.rms > 0.01, qPrintable(QString::number(clip.rms)));
    QVERIFY2(qAbs(clip.audible - 2.0) <= 0.05, qPrintable(QString::number(clip.audible)));

    QVERIFY(recordWhile(path("rec-missing.wav"), [&] { PlayWaveAndWait(player, path("missing.wav")); }));
    const Measure missing = measure(path("rec-missing.wav"));
    qInfo("recorded missing file: RMS %.4f, audible %.3f s", missing.rms, missing.audible);
    // The lower limit matters: -1 from a failed sox run would otherwise pass as silence.
    QVERIFY2(missing.rms >= 0 && missing.rms < 0.001, qPrintable(QString::number(missing.rms)));
    // measure() turns a missing length into 0, so an exact comparison works.
    QCOMPARE(missing.audible, 0.0);
}

void TestSoundPlayback::commonFormatsPlay_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("16-bit PCM") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 22050 << 1;
    QTest::newRow("8-bit PCM") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 11025 << 1;
    QTest::newRow("IMA ADPCM") << (SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM) << 22050 << 1;
    QTest::newRow("MS ADPCM") << (SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM) << 22050 << 1;
    QTest::newRow("44.1 kHz stereo") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 2;
}

void TestSoundPlayback::commonFormatsPlay()
{
    QFETCH(int, format);
    QFETCH(int, rate);
    QFETCH(int, channels);
    // The row's name is part of both file names, so the rows don't overwrite each other's files.
    // Its blanks do no harm, as the programs get their arguments as a list and not through a
    // shell.
    const QString file = m_dir.path() + QStringLiteral("/fmt-%1.wav").arg(QTest::currentDataTag());
    const QString rec = m_dir.path() + QStringLiteral("/rec-fmt-%1.wav").arg(QTest::currentDataTag());
    QVERIFY(TestWaves::writeTone(file, format, rate, channels, 0.6));

    WavePlayer player;
    Timed t;
    QVERIFY(recordWhile(rec, [&] { t = playTimed(player, file); }));
    const Measure m = measure(rec);
    qInfo("%s: waited %lld ms, RMS %.4f, audible %.3f s", QTest::currentDataTag(), t.ms, m.rms, m.audible);
    // The 0.6 s tone less 50 ms of grain, as in the two-second test.
    QVERIFY2(t.ms >= 550, qPrintable(QString::number(t.ms)));
    QVERIFY2(m.rms > 0.01, qPrintable(QString::number(m.rms)));
    QVERIFY2(qAbs(m.audible - 0.6) <= 0.05, qPrintable(QString::number(m.audible)));
}

void TestSoundPlayback::noSoundServerReturnsAtOnce()
{
    // An empty folder to look in, so no socket of a running server can be found there. A separate
    // process is used because this one has already been using the server.
    QTemporaryDir emptyRuntime;
    QVERIFY(emptyRuntime.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildVariable), path("two.wav"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), emptyRuntime.path());
    // Names a socket that doesn't exist. Together with the new runtime folder and the removed
    // variable below, it keeps the child from reaching the test server.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + emptyRuntime.path() + "/none");
    env.remove(QStringLiteral("PULSE_RUNTIME_PATH"));
    QProcess child;
    child.setProcessEnvironment(env);
    // Keeps warnings from the audio libraries out of the line that is parsed.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("elapsed=(\\d+) output=(\\d) mode=(\\d+)")).match(out);
    QVERIFY2(m.hasMatch(), qPrintable(out + QString::fromLocal8Bit(child.readAllStandardError())));
    qInfo("PlayWaveAndWait with no sound server: %s ms", qPrintable(m.captured(1)));
    // Confirms that the child really had no output; the short time below then belongs to the case
    // meant here.
    QCOMPARE(m.captured(2), QStringLiteral("0"));
    QVERIFY2(m.captured(1).toInt() < 1000, qPrintable(out));
    QCOMPARE(m.captured(3).toInt(), WavePlayer::ModeNotOpen);
}

// True only when pactl ran and returned 0; a failed start or a crash gives a negative result.
static bool suspendSink(bool suspend)
{
    return QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("suspend-sink"), QStringLiteral("testnull"),
                                                       suspend ? QStringLiteral("1") : QStringLiteral("0")})
        == 0;
}

// A sink that never takes the data (here: suspended) must not keep the caller
// longer than the clip plus the safety margin.
void TestSoundPlayback::stalledSinkEndsAtTheSafetyBound()
{
    QVERIFY(TestWaves::writeTone(path("half.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.5));
    QVERIFY(suspendSink(true));
    // The destructor wakes the sink even when a failed check leaves the test early. Without it,
    // the tests that follow would play to a suspended sink.
    struct Resume { ~Resume() { suspendSink(false); } } resume;
    WavePlayer player;
    const Timed t = playTimed(player, path("half.wav"));
    qInfo("PlayWaveAndWait, 0.5 s clip on a stalled sink: %lld ms", t.ms);
    // The clip's 500 ms plus the player's own tail and margin. Ending much sooner would mean that
    // the wait had not run to its bound.
    const qint64 bound = 500 + WavePlayer::TailSilenceMs + WavePlayer::SafetyMarginMs;
    QVERIFY2(t.ms >= bound - 50 && t.ms <= bound + 1500, qPrintable(QString::number(t.ms)));
    QVERIFY(t.ticks >= 100);
    QCOMPARE(player.Mode(), WavePlayer::ModeNotOpen);
}

// A sink that runs dry before the end (fed late) goes idle; the sound goes on
// once it is fed again and ends only when the whole clip has gone to it.
void TestSoundPlayback::underrunIsNotTheEnd()
{
    QVERIFY(TestWaves::writeTone(path("underrun.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 1.5));
    WavePlayer player;
    StallingFeed* feed = nullptr;
    // Set before Open and Play, so that the sink is fed through the stalling device from the
    // start. It stalls after a third of the bytes.
    player.setFeedHook([&](QIODevice* clip) {
        feed = new StallingFeed(clip, clip->size() / 3);
        return feed;
    });
    // The commands are given one by one because PlayWaveAndWait() would not return during the
    // stall, and the test has to act between Play and the wait.
    player.setFileName(path("underrun.wav"));
    player.Command(QStringLiteral("Open"));
    player.Command(QStringLiteral("Play"));
    QVERIFY(feed);
    auto* sink = player.findChild<QAudioSink*>();
    QVERIFY(sink);
    // Both conditions are needed: the feed has been asked in vain, and the sink has used up what
    // it had. The macro runs events while it waits.
    QTRY_VERIFY_WITH_TIMEOUT(feed->stalledReads() > 0 && sink->state() == QAudio::IdleState, 20000);
    // An idle sink alone must not be taken for the end of the clip.
    QCOMPARE(player.Mode(), WavePlayer::ModePlaying);

    qint64 takenAtEnd = -1;
    qint64 processedAtEnd = -1;
    // The figures are taken inside the signal, while the feed and the sink still exist; once the
    // player has closed, the pointers may no longer be valid.
    connect(&player, &WavePlayer::commandIssued, this, [&](const QString& command) {
        if (command == QLatin1String("Close")) {
            takenAtEnd = feed->clipPos();
            processedAtEnd = sink->processedUSecs();
        }
    });
    // Read before the wait for the same reason, as the feed goes away with the clip.
    const qint64 clipBytes = feed->clipSize();
    feed->release();
    WaitForWaveAndClose(player);
    qInfo("after an underrun: %lld of %lld bytes taken, %lld us processed at the end", takenAtEnd, clipBytes,
          processedAtEnd);
    QCOMPARE(takenAtEnd, clipBytes);
    // 1.5 s of tone are 1500000 microseconds.
    QVERIFY2(processedAtEnd >= 1500000, qPrintable(QString::number(processedAtEnd)));
}

// The spoken time asked for from a menu while the chime plays uses the same
// player: the second playback replaces the first, and both calls return.
void TestSoundPlayback::secondPlaybackDuringTheFirstEndsBoth()
{
    QVERIFY(TestWaves::writeTone(path("short.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.3));
    WavePlayer player;
    bool innerDone = false;
    // Fires from the event loop of the outer call, so the inner playback starts about 300 ms into
    // the two-second clip and runs nested inside it.
    QTimer::singleShot(300, this, [&] {
        PlayWaveAndWait(player, path("short.wav"));
        innerDone = true;
    });
    const Timed t = playTimed(player, path("two.wav"));
    qInfo("outer PlayWaveAndWait with a nested one: %lld ms", t.ms);
    QVERIFY(innerDone);
    // 300 ms before the inner call plus its 300 ms clip give 600, less 50 for grain. Staying below
    // 2000 shows that the first clip was cut off and not played to its end.
    QVERIFY2(t.ms >= 550 && t.ms < 2000, qPrintable(QString::number(t.ms)));
    QCOMPARE(player.Mode(), WavePlayer::ModeNotOpen);
    // The player still works afterwards.
    const Timed after = playTimed(player, path("short.wav"));
    QVERIFY2(after.ms >= 250, qPrintable(QString::number(after.ms)));
}

// Qt 6.4 can crash in its PulseAudio shutdown after audio was used, so the
// process ends with _exit once the result is known.
int main(int argc, char** argv)
{
    // Comes before the QApplication because the child creates an application object of its own,
    // and a process may have only one.
    if (!qEnvironmentVariableIsEmpty(ChildVariable))
        ::_exit(childMain(argc, argv));
    QApplication app(argc, argv);
    TestSoundPlayback test;
    const int status = QTest::qExec(&test, argc, argv);
    // _exit doesn't flush the standard streams, so the end of the test report would be lost
    // without these two calls.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

#include "tst_soundplayback.moc"
