#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QAudioFormat>
#include <QString>

#include <functional>
#include <memory>

class PulseStream;
class QAudioSink;
class QBuffer;
class QIODevice;

// The wave player of a window: open decodes the whole file into memory, play
// starts it on the default audio output, Mode() tells whether it still sounds,
// close stops it and frees everything. No step ever reports an error: a file
// that cannot be decoded or played simply never reaches the playing mode.
class WavePlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE setFileName)
    Q_PROPERTY(bool Wait READ Wait WRITE setWait)
public:
    static constexpr int ModeNotOpen = 0;
    static constexpr int ModeStopped = 525;
    static constexpr int ModePlaying = 526;

    // Silence added after the clip, so the sink's drain never cuts its end.
    static constexpr int TailSilenceMs = 150;
    // How long past the clip's own length a play may take before it counts as
    // ended, whatever the sound server says; counted from the last time the
    // server took more of the clip, so a sound it takes slowly plays on.
    static constexpr int SafetyMarginMs = 3000;
    // The most samples (all channels) decoded from one file: over 6 minutes of
    // 44.1 kHz stereo.
    static constexpr qint64 MaxSamples = qint64(1) << 25;

    explicit WavePlayer(QObject* parent = nullptr);
    ~WavePlayer() override;

    QString FileName() const { return m_fileName; }
    void setFileName(const QString& fileName);

    bool Wait() const { return m_wait; }
    void setWait(bool wait);

    // "Open", "Play" or "Close" (case does not matter); anything else is ignored.
    void Command(const QString& command);

    int Mode() const;

    // Length of the decoded clip in milliseconds (0 when nothing is open).
    qint64 clipMs() const;

    // Lets tests put a device of their own between the rendered clip and Qt's
    // output (one that stalls, as a late feed on a busy machine does); it is
    // given the clip's buffer and returns the device to play, made a child of it.
    using FeedHook = std::function<QIODevice*(QIODevice* clip)>;
    void setFeedHook(FeedHook hook) { m_feedHook = std::move(hook); }

signals:
    // Every property write and command, as it happens; lets callers and tests
    // follow the sequence.
    void fileNameSet(const QString& fileName);
    void waitSet(bool wait);
    void commandIssued(const QString& command, const QString& fileName);

private:
    void open();
    void play();
    void close();
    void stopSink();
    // The sound server's client library directly, for when Qt's output is
    // gone (see PulseStream.h); plays m_pcm from `offset`.
    bool playDirect(const QAudioFormat& format, qsizetype offset);
    void sinkStateChanged();
    void startClock(const QAudioFormat& format);
    // Bytes of m_pcm the output has taken so far.
    qsizetype bytesTaken() const;
    bool pastSafetyBound() const;

    QString m_fileName;
    bool m_wait = false;

    // Decoded clip: interleaved float samples.
    QVector<float> m_samples;
    int m_rate = 0;
    int m_channels = 0;
    bool m_open = false;

    QByteArray m_pcm;
    QBuffer* m_buffer = nullptr;
    QAudioSink* m_sink = nullptr;
    std::unique_ptr<PulseStream> m_direct;
    qsizetype m_directOffset = 0; // where in m_pcm the direct stream started
    bool m_playing = false;
    QElapsedTimer m_started;
    QAudioFormat m_format;
    // Moved on whenever the output takes more of the clip (see Mode()).
    mutable qint64 m_deadlineMs = 0;
    mutable qsizetype m_lastTaken = -1;
    FeedHook m_feedHook;
};
