#pragma once

#include "WaveOutput.h"

#include <QObject>
#include <QString>

// The wave player of a window: open decodes the whole file into memory, play
// starts it on the default audio output, Mode() tells whether it still sounds,
// close stops it and frees everything. No step ever reports an error: a file
// that cannot be decoded or played simply never reaches the playing mode. The
// work is done by the sound plugin, loaded at the first open; without it every
// sound is silent.
class WavePlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE setFileName)
    Q_PROPERTY(bool Wait READ Wait WRITE setWait)
public:
    static constexpr int ModeNotOpen = 0;
    static constexpr int ModeStopped = 525;
    static constexpr int ModePlaying = 526;

    static constexpr int TailSilenceMs = WaveOutput::TailSilenceMs;
    static constexpr int SafetyMarginMs = WaveOutput::SafetyMarginMs;
    static constexpr qint64 MaxSamples = WaveOutput::MaxSamples;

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
    using FeedHook = WaveOutput::FeedHook;
    void setFeedHook(FeedHook hook);

signals:
    // Every property write and command, as it happens; lets callers and tests
    // follow the sequence.
    void fileNameSet(const QString& fileName);
    void waitSet(bool wait);
    void commandIssued(const QString& command, const QString& fileName);

private:
    QString m_fileName;
    bool m_wait = false;
    FeedHook m_feedHook;
    // Made at the first open, so a window that never sounds loads no plugin;
    // a child of the player.
    WaveOutput* m_output = nullptr;
};
