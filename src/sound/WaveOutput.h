#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>

class QIODevice;
class QObject;

// What WavePlayer asks of the code that decodes and plays a wave file. That
// code needs the audio libraries (Qt Multimedia, the sound server's client,
// wave decoding), some forty libraries in all, so it lives in a plugin the
// program loads at its first sound instead of at every start.
class WaveOutput
{
public:
    // Silence added after the clip, so the sink's drain never cuts its end.
    static constexpr int TailSilenceMs = 150;
    // How long past the clip's own length a play may take before it counts as
    // ended, whatever the sound server says; counted from the last time the
    // server took more of the clip, so a sound it takes slowly plays on.
    static constexpr int SafetyMarginMs = 3000;
    // The most samples (all channels) decoded from one file: over 6 minutes of
    // 44.1 kHz stereo.
    static constexpr qint64 MaxSamples = qint64(1) << 25;

    // See WavePlayer::setFeedHook.
    using FeedHook = std::function<QIODevice*(QIODevice* clip)>;

    virtual ~WaveOutput() = default;

    // Decodes the whole file into memory; false, with nothing kept, for a file
    // that cannot be decoded or holds no sound.
    virtual bool open(const QString& fileName) = 0;
    // Starts the open clip on the output that is the default now.
    virtual void play() = 0;
    // Stops playing and frees the clip.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool isPlaying() const = 0;
    // Length of the decoded clip in milliseconds (0 when nothing is open).
    virtual qint64 clipMs() const = 0;
    virtual void setFeedHook(FeedHook hook) = 0;
};

// The plugin's entry: hands out outputs.
class WaveOutputFactory
{
public:
    virtual ~WaveOutputFactory() = default;
    // A new output, a QObject child of `parent`, which deletes it.
    virtual WaveOutput* createOutput(QObject* parent) = 0;
};

#define TavrinWaveOutputFactory_iid "com.orvane.TavrinCal.WaveOutputFactory/1.0"
Q_DECLARE_INTERFACE(WaveOutputFactory, TavrinWaveOutputFactory_iid)
