// The player's open step on good and damaged files, and the sequence's quick
// return when nothing can play; no sound server needed.
#include "TestWaves.h"
#include "sound/PlayWaveAndWait.h"
#include "sound/SoundFolder.h"
#include "sound/WavePlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sndfile.h>
#include <unistd.h>

// Drives WavePlayer through its text commands and judges it by Mode() and clipMs(), so nothing has
// to be heard. initTestCase runs first and writes good and damaged inputs into one temporary
// folder, where the later tests find them through path(). Functions ending in _data build the
// rows, and Qt Test then runs the function of the same name once per row. Each run makes its own
// player, so no open clip carries over from one row to the next.
class TestWavePlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void opensCommonFormats_data();
    void opensCommonFormats();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void cutFiles_data();
    void cutFiles();
    void closeFreesTheClip();
    void unknownCommandIsIgnored();
    void damagedFileReturnsAtOnce();
    void soundFolderPrefersTheProgramFolder();
    void programClipsAreAllThere_data();
    void programClipsAreAllThere();

private:
    QString path(const char* name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }
    QTemporaryDir m_dir;
};

void TestWavePlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // This comes before header.wav and cut.wav because both are made from it. closeFreesTheClip
    // also counts on its length of exactly 2.0 seconds.
    QVERIFY(TestWaves::writeTone(path("good.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 2.0));
    QVERIFY(TestWaves::writeEmpty(path("empty.wav")));
    QVERIFY(TestWaves::writeHeaderOnly(path("header.wav"), path("good.wav")));
    QVERIFY(TestWaves::writeCutShort(path("cut.wav"), path("good.wav")));
    QVERIFY(TestWaves::writeGarbage(path("garbage.wav")));
    QVERIFY(TestWaves::writeRiffGarbage(path("riffgarbage.wav")));
    QVERIFY(TestWaves::writeTone(path("zero.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.0));
    // A folder with a clip's name passes a bare existence check, so the player has to notice in
    // some other way that there is no sound in it.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.wav")));
    QVERIFY(TestWaves::writeTone(path("unreadable.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.5));
    // An empty permission set takes away the owner's read right too, so it can only be applied
    // once the file has been written.
    QFile::setPermissions(path("unreadable.wav"), QFileDevice::Permissions());
}

void TestWavePlayer::opensCommonFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    // Each tag becomes part of a file name in opensCommonFormats, giving for example "fmt-16-bit
    // PCM.wav", so tags must be unique and contain no slash.
    QTest::newRow("16-bit PCM") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 22050 << 1;
    QTest::newRow("8-bit PCM") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 11025 << 1;
    QTest::newRow("IMA ADPCM") << (SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM) << 22050 << 1;
    QTest::newRow("MS ADPCM") << (SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM) << 22050 << 1;
    QTest::newRow("44.1 kHz stereo") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 2;
    QTest::newRow("24-bit PCM") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 48000 << 2;
    QTest::newRow("float") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 22050 << 1;
    QTest::newRow("mu-law") << (SF_FORMAT_WAV | SF_FORMAT_ULAW) << 8000 << 1;
}

void TestWavePlayer::opensCommonFormats()
{
    QFETCH(int, format);
    QFETCH(int, rate);
    QFETCH(int, channels);
    const QString file = m_dir.path() + QStringLiteral("/fmt-%1.wav").arg(QTest::currentDataTag());
    // Half a second of sound is what the 500 ms below stands for; with the tolerance, 470 to 530
    // ms passes.
    QVERIFY(TestWaves::writeTone(file, format, rate, channels, 0.5));

    WavePlayer player;
    player.setFileName(file);
    player.Command(QStringLiteral("Open"));
    QCOMPARE(player.Mode(), WavePlayer::ModeStopped);
    // ADPCM pads its last block, so allow a few milliseconds.
    QVERIFY2(qAbs(player.clipMs() - 500) <= 30, qPrintable(QString::number(player.clipMs())));
    player.Command(QStringLiteral("Close"));
    QCOMPARE(player.Mode(), WavePlayer::ModeNotOpen);
}

void TestWavePlayer::refusesDamagedFiles_data()
{
    QTest::addColumn<QString>("file");
    // Passed directly, since path("") would give the folder's own path with a slash and not an
    // empty name.
    QTest::newRow("empty path") << QString();
    QTest::newRow("missing") << path("missing.wav");
    QTest::newRow("0-byte") << path("empty.wav");
    QTest::newRow("header only") << path("header.wav");
    QTest::newRow("cut short") << path("cut.wav");
    QTest::newRow("garbage") << path("garbage.wav");
    QTest::newRow("RIFF with garbage") << path("riffgarbage.wav");
    QTest::newRow("no frames") << path("zero.wav");
    QTest::newRow("a folder") << path("folder.wav");
    if (::geteuid() != 0) // root reads any file
        QTest::newRow("unreadable") << path("unreadable.wav");
}

void TestWavePlayer::refusesDamagedFiles()
{
    QFETCH(QString, file);
    WavePlayer player;
    player.setFileName(file);
    player.Command(QStringLiteral("Open"));
    QCOMPARE(player.Mode(), WavePlayer::ModeNotOpen);
    // Play after a refused open must not start anything. Only ModePlaying is ruled out here, and
    // Close must then still lead back to ModeNotOpen.
    player.Command(QStringLiteral("Play"));
    QVERIFY(player.Mode() != WavePlayer::ModePlaying);
    player.Command(QStringLiteral("Close"));
    QCOMPARE(player.Mode(), WavePlayer::ModeNotOpen);
}

// A file cut short is refused wherever the cut falls, in every layout; a whole
// file opens.
void TestWavePlayer::cutFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    const QString pcm = path("cut-pcm.wav");
    const QString adpcm = path("cut-adpcm.wav");
    const QString aiff = path("cut-aiff.aiff");
    const QString chunky = path("cut-chunky.wav");
    // The order matters: the last call builds its file from pcm, and && stops at the first write
    // that fails.
    const bool written = TestWaves::writeTone(pcm, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2, 1.0)
        && TestWaves::writeTone(adpcm, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1, 1.0)
        && TestWaves::writeTone(aiff, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 22050, 1, 1.0)
        // More chunks than libsndfile's own header log holds.
        && TestWaves::writeWithChunksBeforeData(chunky, pcm, 300);
    QVERIFY(written);
    const qint64 dataAt = TestWaves::dataChunkOffset(pcm);
    // The RIFF header takes 12 bytes and the format chunk precedes the data, so a smaller offset
    // would put the last two header cuts in the wrong place.
    QVERIFY(dataAt > 12);

    struct Cut
    {
        const char* tag;
        QString source;
        qint64 bytes; // kept from the start; negative: all but that many
        bool opens;
    };
    // pcm is 16-bit stereo, so a frame is 2 * 2 = 4 bytes: -4 drops one whole frame and -1 leaves
    // a torn one. The mono AIFF file has 2-byte frames, so -2 drops one. A cut at 24 lies 12 + 8 +
    // 4 bytes in, inside the format chunk's body. A chunk starts with a 4-byte name and a 4-byte
    // size, so dataAt + 6 splits the size and dataAt + 8 keeps the chunk header but no samples.
    const Cut cuts[] = {
        {"whole, PCM", pcm, QFileInfo(pcm).size(), true},
        {"whole, IMA ADPCM", adpcm, QFileInfo(adpcm).size(), true},
        {"whole, AIFF", aiff, QFileInfo(aiff).size(), true},
        {"whole, chunks before the data", chunky, QFileInfo(chunky).size(), true},
        {"cut in the data, half", pcm, QFileInfo(pcm).size() / 2, false},
        {"cut in the data, one frame short", pcm, -4, false},
        {"cut in the data, one byte short", pcm, -1, false},
        {"cut in the data, IMA ADPCM", adpcm, -100, false},
        {"cut in the data, AIFF", aiff, -2, false},
        {"cut in the data, chunks before the data", chunky, -1000, false},
        {"cut in the header, RIFF header", pcm, 10, false},
        {"cut in the header, format chunk", pcm, 24, false},
        {"cut in the header, data chunk's size", pcm, dataAt + 6, false},
        {"cut in the header, no data", pcm, dataAt + 8, false},
    };
    for (const Cut& cut : cuts) {
        // "whole, PCM" becomes "cut-whole,-PCM.wav". The AIFF copies end in .wav as well, so the
        // whole one opens only if the format is taken from the contents and not from the suffix.
        const QString file = path("cut-") + QString::fromLatin1(cut.tag).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".wav");
        QVERIFY(TestWaves::writeFirstBytes(file, cut.source, cut.bytes));
        QTest::newRow(cut.tag) << file << cut.opens;
    }
    // A streaming writer cannot know the size and leaves all ones: a whole file.
    const QString streamed = path("cut-streamed.wav");
    QVERIFY(TestWaves::writeDataSize(streamed, pcm, 0xFFFFFFFFu));
    QTest::newRow("whole, size left open") << streamed << true;
}

void TestWavePlayer::cutFiles()
{
    QFETCH(QString, file);
    QFETCH(bool, opens);
    WavePlayer player;
    player.setFileName(file);
    player.Command(QStringLiteral("Open"));
    QCOMPARE(player.Mode(), opens ? WavePlayer::ModeStopped : WavePlayer::ModeNotOpen);
    // Every source holds one second, including the two files derived from pcm, so one expected
    // length serves all rows that open. For the streamed file it shows that the length does not
    // come from the size field.
    if (opens)
        QVERIFY2(qAbs(player.clipMs() - 1000) <= 30, qPrintable(QString::number(player.clipMs())));
}

void TestWavePlayer::closeFreesTheClip()
{
    WavePlayer player;
    player.setFileName(path("good.wav"));
    player.Command(QStringLiteral("open")); // the command's case does not matter
    QCOMPARE(player.Mode(), WavePlayer::ModeStopped);
    QCOMPARE(player.clipMs(), qint64(2000));
    player.Command(QStringLiteral("Close"));
    // Close drops the clip and its length but keeps the file name.
    QCOMPARE(player.clipMs(), qint64(0));
    QCOMPARE(player.FileName(), path("good.wav"));
}

void TestWavePlayer::unknownCommandIsIgnored()
{
    WavePlayer player;
    player.setFileName(path("good.wav"));
    player.Command(QStringLiteral("Open"));
    // Sent after a successful Open, so that a command wrongly taken for Close would show up as a
    // changed mode.
    player.Command(QStringLiteral("Rewind"));
    QCOMPARE(player.Mode(), WavePlayer::ModeStopped);
}

// A damaged file never reaches the waiting loop: no event is processed.
void TestWavePlayer::damagedFileReturnsAtOnce()
{
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    // A timer with interval 0 fires whenever the event loop runs, so even one pass through a
    // waiting loop would raise ticks above 0.
    timer.start(0);
    WavePlayer player;
    for (const char* name : {"missing.wav", "empty.wav", "header.wav", "cut.wav", "garbage.wav"})
        PlayWaveAndWait(player, path(name));
    QCOMPARE(ticks, 0);
    QCOMPARE(player.Mode(), WavePlayer::ModeNotOpen);
}

void TestWavePlayer::soundFolderPrefersTheProgramFolder()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/sounds");
    // Remembered so that only a folder made by this test is removed again, never one that was
    // already there.
    const bool existed = QFileInfo(beside).isDir();
    if (!existed)
        QVERIFY(QDir().mkpath(beside));
    QCOMPARE(SoundFolder(), beside);
    // Only the path is compared; a folder just created here is empty and holds no such clip.
    QCOMPARE(SoundClip(QStringLiteral("chime.wav")), beside + QStringLiteral("/chime.wav"));
    if (!existed) {
        QVERIFY(QDir(beside).removeRecursively());
        // The fallback can be seen only with no folder beside the program, so this check is left
        // out when one existed before.
        QCOMPARE(SoundFolder(), QStringLiteral(TAVRIN_DATADIR "/sounds"));
    }
}

void TestWavePlayer::programClipsAreAllThere_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    QTest::newRow("chime") << "chime.wav" << 500 << 4000;
    QTest::newRow("chimes") << "chimes.wav" << 5000 << 20000;
    QTest::newRow("clockchm") << "clockchm.wav" << 2000 << 12000;
    QStringList words{"theader", "oclock", "am", "pm"};
    for (int i = 0; i <= 19; ++i)
        words << QStringLiteral("ta%1").arg(i);
    // With 0 to 19 above, the tens are enough to make up any number to 59, such as 47 from ta40
    // and ta7. That gives 4 + 20 + 4 = 28 words.
    for (int i = 20; i <= 50; i += 10)
        words << QStringLiteral("ta%1").arg(i);
    // newRow copies the tag, so the temporary text behind qPrintable need not outlive the call.
    for (const QString& w : words)
        QTest::newRow(qPrintable(w)) << w + QStringLiteral(".wav") << 200 << 1500;
}

// Every clip the chime and the spoken time name exists, decodes and is of a
// length that fits its use (words short enough to flow).
void TestWavePlayer::programClipsAreAllThere()
{
    QFETCH(QString, name);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    WavePlayer player;
    // Read from the source folder and not through SoundFolder(), so the result does not depend on
    // what is installed or lies beside the program.
    player.setFileName(QStringLiteral(TAVRIN_SOUNDS_SOURCE_DIR "/") + name);
    player.Command(QStringLiteral("Open"));
    QCOMPARE(player.Mode(), WavePlayer::ModeStopped);
    QVERIFY2(player.clipMs() >= minMs && player.clipMs() <= maxMs, qPrintable(QString::number(player.clipMs())));
}

// Creates a QCoreApplication, which the timer and applicationDirPath() need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestWavePlayer)
#include "tst_waveplayer.moc"
