#include "WaveFileOutput.h"

#include "PulseStream.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QtEndian>

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace {

// libsndfile plays whatever part of a cut-short file is present. A file whose
// data chunk declares more bytes than the file holds after the chunk's start
// was cut, and is refused like an undecodable one. Streaming writers leave the
// declared size 0 or all ones; those are not damaged.
bool dataChunkCutShort(const QString& fileName)
{
    QFile file(fileName);
    char head[12];
    if (!file.open(QIODevice::ReadOnly) || file.read(head, sizeof head) != sizeof head)
        return false;
    const qint64 fileSize = file.size();
    const QByteArrayView form(head, 4);
    const QByteArrayView type(head + 8, 4);
    bool bigEndian = false;
    QByteArrayView dataId;
    if ((form == "RIFF" || form == "RIFX") && type == "WAVE") {
        bigEndian = form == "RIFX";
        dataId = "data";
    } else if (form == "FORM" && (type == "AIFF" || type == "AIFC")) {
        bigEndian = true;
        dataId = "SSND";
    } else {
        return false;
    }
    qint64 pos = sizeof head;
    // Chunks start on even offsets; the bound keeps a damaged header from
    // costing time.
    for (int chunks = 0; chunks < 10000 && pos + 8 <= fileSize; ++chunks) {
        char chunk[8];
        if (!file.seek(pos) || file.read(chunk, sizeof chunk) != sizeof chunk)
            return false;
        const quint32 size = bigEndian ? qFromBigEndian<quint32>(chunk + 4) : qFromLittleEndian<quint32>(chunk + 4);
        if (QByteArrayView(chunk, 4) == dataId)
            return size != 0 && size < 0xFFFFFFF0u && fileSize - (pos + 8) < qint64(size);
        pos += 8 + qint64(size) + (size & 1);
    }
    return false;
}

// Once Qt's output failed in this process it stays broken (its sound layer
// connects to the server once and gives up after one retry).
bool qtOutputBroken = false;

struct Target
{
    QAudioFormat format;
    int channels = 0;
};

// The file's own rate and channel layout as 16-bit samples when the device
// takes it (PulseAudio converts anything), otherwise the device's preferred form.
Target chooseFormat(const QAudioDevice& device, int rate, int channels)
{
    Target t;
    QAudioFormat own;
    own.setSampleRate(rate);
    own.setChannelCount(std::min(channels, 2));
    own.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(own)) {
        t.format = own;
    } else {
        t.format = device.preferredFormat();
        if (t.format.sampleFormat() == QAudioFormat::Unknown)
            t.format.setSampleFormat(QAudioFormat::Int16);
    }
    t.channels = t.format.channelCount();
    return t;
}

void putSample(char*& out, QAudioFormat::SampleFormat fmt, float v)
{
    v = std::clamp(v, -1.0f, 1.0f);
    switch (fmt) {
    case QAudioFormat::UInt8:
        *reinterpret_cast<quint8*>(out) = quint8(std::lround(v * 127.0f) + 128);
        out += 1;
        break;
    case QAudioFormat::Int32:
        *reinterpret_cast<qint32*>(out) = qint32(std::lround(double(v) * 2147483647.0));
        out += 4;
        break;
    case QAudioFormat::Float:
        *reinterpret_cast<float*>(out) = v;
        out += 4;
        break;
    default:
        *reinterpret_cast<qint16*>(out) = qint16(std::lround(v * 32767.0f));
        out += 2;
        break;
    }
}

// Renders the decoded clip in the target format (linear resampling, channels
// duplicated or dropped), followed by tailMs of silence.
QByteArray render(const QVector<float>& in, int inRate, int inCh, const QAudioFormat& fmt, int tailMs)
{
    const int outRate = fmt.sampleRate();
    const int outCh = fmt.channelCount();
    const qint64 inFrames = in.size() / inCh;
    const qint64 outFrames = inRate == outRate ? inFrames : qint64(double(inFrames) * outRate / inRate);
    const qint64 tailFrames = qint64(outRate) * tailMs / 1000;
    const int bytesPerFrame = fmt.bytesPerFrame();
    QByteArray pcm(int((outFrames + tailFrames) * bytesPerFrame), '\0');
    char* out = pcm.data();
    const double step = double(inRate) / outRate;
    for (qint64 f = 0; f < outFrames; ++f) {
        const double pos = f * step;
        const qint64 i0 = std::min<qint64>(qint64(pos), inFrames - 1);
        const qint64 i1 = std::min<qint64>(i0 + 1, inFrames - 1);
        const float frac = float(pos - double(i0));
        for (int c = 0; c < outCh; ++c) {
            const int src = inCh == 1 ? 0 : std::min(c, inCh - 1);
            const float a = in[int(i0 * inCh + src)];
            const float b = in[int(i1 * inCh + src)];
            putSample(out, fmt.sampleFormat(), a + (b - a) * frac);
        }
    }
    // The tail: the sample value of silence (128 for unsigned 8-bit).
    if (fmt.sampleFormat() == QAudioFormat::UInt8)
        std::fill(out, pcm.data() + pcm.size(), char(128));
    return pcm;
}

} // namespace

WaveFileOutput::WaveFileOutput(QObject* parent)
    : QObject(parent)
{
}

WaveFileOutput::~WaveFileOutput()
{
    close();
}

bool WaveFileOutput::isPlaying() const
{
    if (!m_open || !m_playing || (!m_sink && !m_direct))
        return false;
    if (pastSafetyBound())
        return false;
    if (m_direct)
        return m_direct->playing();
    const QAudio::State s = m_sink->state();
    if (s == QAudio::StoppedState)
        return false;
    // The sink also goes idle when it runs dry before the end (an underrun:
    // fed too late on a busy machine); it goes on once fed. Only idle with the
    // whole clip taken is the end.
    return !(s == QAudio::IdleState && m_buffer && m_buffer->atEnd());
}

qsizetype WaveFileOutput::bytesTaken() const
{
    if (m_direct)
        return m_directOffset + m_direct->bytesTaken();
    return m_buffer ? qsizetype(m_buffer->pos()) : 0;
}

bool WaveFileOutput::pastSafetyBound() const
{
    // The rest of the clip cannot end sooner than its own length after the
    // output last took some of it.
    const qsizetype taken = bytesTaken();
    if (taken != m_lastTaken) {
        m_lastTaken = taken;
        const qint64 restMs = m_format.durationForBytes(qint32(std::max<qsizetype>(0, m_pcm.size() - taken))) / 1000;
        m_deadlineMs = std::max(m_deadlineMs, m_started.elapsed() + restMs + SafetyMarginMs);
    }
    return m_started.elapsed() > m_deadlineMs;
}

qint64 WaveFileOutput::clipMs() const
{
    if (!m_open || m_rate <= 0 || m_channels <= 0)
        return 0;
    return qint64(m_samples.size() / m_channels) * 1000 / m_rate;
}

bool WaveFileOutput::open(const QString& fileName)
{
    close();
    if (fileName.isEmpty())
        return false;
    // A path that names a folder or a device is not a wave file.
    if (!QFileInfo(fileName).isFile())
        return false;

    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(fileName).constData(), SFM_READ, &info);
    if (!file)
        return false;
    const bool usable = info.frames > 0 && info.channels > 0 && info.channels <= 64 && info.samplerate > 0
        && !dataChunkCutShort(fileName);
    if (usable) {
        // A very long file (a whole album as an alarm sound) plays its beginning
        // only, so memory stays bounded.
        const sf_count_t frames = std::min<sf_count_t>(info.frames, MaxSamples / info.channels);
        m_samples.resize(qsizetype(frames * info.channels));
        const sf_count_t got = sf_readf_float(file, m_samples.data(), frames);
        if (got > 0) {
            m_samples.resize(qsizetype(got * info.channels));
            m_rate = info.samplerate;
            m_channels = info.channels;
            m_open = true;
        }
    }
    sf_close(file);
    if (!m_open)
        m_samples.clear();
    return m_open;
}

void WaveFileOutput::play()
{
    if (!m_open || m_playing)
        return;
    // The output that is the default now: the server may have started, ended
    // or changed its default since the last sound.
    const QAudioDevice device = qtOutputBroken ? QAudioDevice() : QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        // Qt sees no output: no server at all, or one Qt lost track of.
        QAudioFormat format;
        format.setSampleRate(m_rate);
        format.setChannelCount(std::min(m_channels, 2));
        format.setSampleFormat(QAudioFormat::Int16);
        m_pcm = render(m_samples, m_rate, m_channels, format, TailSilenceMs);
        if (!playDirect(format, 0))
            m_pcm.clear();
        return;
    }
    const Target target = chooseFormat(device, m_rate, m_channels);
    if (!target.format.isValid())
        return;
    m_pcm = render(m_samples, m_rate, m_channels, target.format, TailSilenceMs);

    m_buffer = new QBuffer(&m_pcm, this);
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, target.format, this);
    m_sink->start(m_feedHook ? m_feedHook(m_buffer) : m_buffer);
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        // Qt's connection to the server is dead (the server restarted).
        const QByteArray pcm = m_pcm;
        stopSink();
        qtOutputBroken = true;
        m_pcm = pcm;
        if (!playDirect(target.format, 0))
            m_pcm.clear();
        return;
    }
    connect(m_sink, &QAudioSink::stateChanged, this, &WaveFileOutput::sinkStateChanged);
    startClock(target.format);
}

void WaveFileOutput::startClock(const QAudioFormat& format)
{
    m_playing = true;
    m_format = format;
    m_lastTaken = -1;
    m_deadlineMs = 0;
    m_started.start();
}

void WaveFileOutput::sinkStateChanged()
{
    // The server went away while playing: the rest of the sound goes to
    // whatever server is there now.
    if (!m_sink || m_sink->state() != QAudio::StoppedState || m_sink->error() == QAudio::NoError)
        return;
    const QAudioFormat format = m_sink->format();
    const qsizetype played = m_buffer ? qsizetype(m_buffer->pos()) : 0;
    m_sink->disconnect(this);
    m_sink->deleteLater();
    m_sink = nullptr;
    qtOutputBroken = true;
    if (played >= m_pcm.size() || !playDirect(format, played))
        m_playing = false;
}

bool WaveFileOutput::playDirect(const QAudioFormat& format, qsizetype offset)
{
    auto stream = std::make_unique<PulseStream>();
    if (!stream->start(m_pcm.mid(offset), format))
        return false;
    m_direct = std::move(stream);
    m_directOffset = offset;
    if (!m_playing)
        startClock(format);
    return true;
}

void WaveFileOutput::stopSink()
{
    m_playing = false;
    m_direct.reset();
    m_directOffset = 0;
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
    if (m_buffer) {
        m_buffer->close();
        delete m_buffer;
        m_buffer = nullptr;
    }
    m_pcm.clear();
}

void WaveFileOutput::close()
{
    stopSink();
    m_samples.clear();
    m_samples.squeeze();
    m_rate = 0;
    m_channels = 0;
    m_open = false;
}
