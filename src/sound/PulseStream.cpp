/*
 * Plays one block of samples on a worker thread, because the simple PulseAudio calls block.
 * start() ends any earlier sound, connects, fills the members and only then launches run(), which
 * writes chunk by chunk and reports progress through atomics. stop() raises a flag, waits for the
 * thread and frees the connection.
 */
#include "PulseStream.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>

namespace {

bool toSampleFormat(QAudioFormat::SampleFormat format, pa_sample_format_t& out)
{
    switch (format) {
    case QAudioFormat::UInt8: out = PA_SAMPLE_U8; return true;
    case QAudioFormat::Int16: out = PA_SAMPLE_S16LE; return true;
    case QAudioFormat::Int32: out = PA_SAMPLE_S32LE; return true;
    case QAudioFormat::Float: out = PA_SAMPLE_FLOAT32LE; return true;
    default: return false;
    }
}

} // namespace

PulseStream::~PulseStream()
{
    stop();
}

bool PulseStream::start(const QByteArray& pcm, const QAudioFormat& format)
{
    stop();
    pa_sample_spec layout{}; // the sound server's name for rate, channels and sample format
    if (!toSampleFormat(format.sampleFormat(), layout.format) || format.sampleRate() <= 0
        || format.channelCount() <= 0)
        return false;
    layout.rate = uint32_t(format.sampleRate());
    layout.channels = uint8_t(format.channelCount());
    // A short buffer, so a stop is heard at once and the end is not delayed.
    const uint32_t bytesPer10Ms = uint32_t(format.bytesForDuration(10000));
    // At 44100 Hz, 16-bit stereo, 10 ms are 1764 bytes, so the target buffer is 17640 bytes (100
    // ms) and a chunk 3528 (20 ms). Fields set to uint32_t(-1) are left to the server.
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = 10 * bytesPer10Ms;
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    int error = 0;
    pa_simple* simple = pa_simple_new(nullptr, "TavrinCal", PA_STREAM_PLAYBACK, nullptr, "sound", &layout,
                                      nullptr, &attr, &error);
    if (!simple)
        return false;
    m_simple = simple;
    m_chunkBytes = qsizetype(2 * bytesPer10Ms);
    m_pcm = pcm;
    m_taken = 0;
    // Both flags must be set before the thread exists: run() would otherwise see the old stop
    // request, and playing() could be false right after a successful start.
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this] { run(); });
    return true;
}

void PulseStream::run()
{
    pa_simple* simple = m_simple;
    int error = 0;
    bool ok = true;
    // The stop flag is looked at between chunks, so small chunks keep stop() from waiting long.
    for (qsizetype done = 0; ok && done < m_pcm.size() && !m_stop;) {
        const qsizetype n = std::min<qsizetype>(m_chunkBytes, m_pcm.size() - done);
        ok = pa_simple_write(simple, m_pcm.constData() + done, size_t(n), &error) >= 0;
        done += n;
        m_taken = done;
    }
    // At the normal end, drain waits until the queued samples have been heard; after a stop, flush
    // throws them away. After a failed write neither is tried.
    if (ok && !m_stop)
        pa_simple_drain(simple, &error);
    else if (ok)
        pa_simple_flush(simple, &error);
    m_running = false;
}

void PulseStream::stop()
{
    m_stop = true;
    // The join comes first because run() still uses the connection and m_pcm, both released below.
    if (m_thread.joinable())
        m_thread.join();
    if (m_simple) {
        pa_simple_free(m_simple);
        m_simple = nullptr;
    }
    m_running = false;
    m_pcm.clear();
}
