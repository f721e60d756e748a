#pragma once

#include <QAudioFormat>
#include <QByteArray>

#include <atomic>
#include <thread>

struct pa_simple;

// One sound played straight through the PulseAudio client library (PipeWire
// speaks the same protocol). Each stream connects anew, to whatever server and
// default output are current at that moment. Qt 6.4's own audio layer connects
// once per process: a server that starts after the program, or is away longer
// than Qt waits while it restarts, leaves it silent for good.
class PulseStream
{
public:
    PulseStream() = default;
    ~PulseStream();
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    // Starts playing `pcm` (kept by the stream); false, with nothing started,
    // when no server answers or it refuses the format.
    bool start(const QByteArray& pcm, const QAudioFormat& format);
    // True until the last sample has been played, the server went away or stop().
    bool playing() const { return m_running.load(); }
    // Bytes of the sound the server has taken so far.
    qsizetype bytesTaken() const { return m_taken.load(); }
    void stop();

private:
    void run();

    QByteArray m_pcm;
    pa_simple* m_simple = nullptr;
    qsizetype m_chunkBytes = 0;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    std::atomic<qsizetype> m_taken{0};
};
