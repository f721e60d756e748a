#pragma once

#include "WaveOutput.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QVector>

#include <memory>

class PulseStream;
class QAudioSink;
class QBuffer;

// A wave file decoded by libsndfile into memory and played through Qt's audio
// output, or straight through the sound server's client library when Qt's
// output is gone (see PulseStream.h).
class WaveFileOutput : public QObject, public WaveOutput
{
    Q_OBJECT
public:
    explicit WaveFileOutput(QObject* parent);
    ~WaveFileOutput() override;

    bool open(const QString& fileName) override;
    void play() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool isPlaying() const override;
    qint64 clipMs() const override;
    void setFeedHook(FeedHook hook) override { m_feedHook = std::move(hook); }

private:
    void stopSink();
    // Plays m_pcm from `offset` through the sound server's client library.
    bool playDirect(const QAudioFormat& format, qsizetype offset);
    void sinkStateChanged();
    void startClock(const QAudioFormat& format);
    // Bytes of m_pcm the output has taken so far.
    qsizetype bytesTaken() const;
    bool pastSafetyBound() const;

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
    // Moved on whenever the output takes more of the clip (see isPlaying()).
    mutable qint64 m_deadlineMs = 0;
    mutable qsizetype m_lastTaken = -1;
    FeedHook m_feedHook;
};
