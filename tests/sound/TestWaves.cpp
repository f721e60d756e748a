/*
 * Writes wave files for tests: a tone made through libsndfile, and damaged or altered copies of an
 * existing file. The altering functions load the whole source into memory, edit it there and write
 * the result in one go, so a source that can't be read counts as an empty one. The data chunk is
 * found by a plain byte search for its tag, not by walking the chunks. The good wave has to be
 * written before the copies made from it.
 */
#include "TestWaves.h"

#include <QFile>
#include <QVector>

#include <sndfile.h>

#include <cmath>

namespace TestWaves {

bool writeTone(const QString& path, int format, int rate, int channels, double seconds)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return false;
    const qint64 frames = qint64(std::llround(seconds * rate));
    QVector<float> buf(int(frames * channels));
    for (qint64 i = 0; i < frames; ++i) {
        const float v = float(0.5 * std::sin(2.0 * M_PI * 440.0 * double(i) / rate));
        for (int c = 0; c < channels; ++c)
            buf[int(i * channels + c)] = v;
    }
    // The count is in frames, not samples: 2 s at 22050 Hz must return 44100 for mono and stereo
    // alike.
    const sf_count_t written = sf_writef_float(f, buf.data(), frames);
    sf_close(f);
    return written == frames;
}

static bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

static QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeEmpty(const QString& path)
{
    return writeBytes(path, QByteArray());
}

bool writeHeaderOnly(const QString& path, const QString& goodWave)
{
    const QByteArray all = readAll(goodWave);
    const qsizetype data = all.indexOf("data");
    // The 8 bytes are the tag and its size field. With "data" at offset 36 the result is 44 bytes
    // long and still declares the samples it has lost.
    return data > 0 && writeBytes(path, all.left(data + 8));
}

bool writeCutShort(const QString& path, const QString& goodWave)
{
    const QByteArray all = readAll(goodWave);
    return all.size() > 1000 && writeBytes(path, all.left(all.size() / 2));
}

static QByteArray noise(int size, quint32 seed)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps, so a given seed yields the same bytes on every run.
        seed = seed * 1664525u + 1013904223u;
        out[i] = char(seed >> 24);
    }
    return out;
}

bool writeGarbage(const QString& path)
{
    return writeBytes(path, noise(4000, 12345));
}

bool writeRiffGarbage(const QString& path)
{
    QByteArray bytes("RIFF");
    const quint32 size = 4000;
    bytes.append(reinterpret_cast<const char*>(&size), 4);
    bytes.append("WAVE");
    bytes.append(noise(4000, 777));
    return writeBytes(path, bytes);
}

bool writeFirstBytes(const QString& path, const QString& source, qint64 bytes)
{
    const QByteArray all = readAll(source);
    // For a 100-byte source, -10 becomes 90, while -200 becomes -100 and is refused below.
    if (bytes < 0)
        bytes += all.size();
    return bytes >= 0 && bytes <= all.size() && writeBytes(path, all.left(bytes));
}

qint64 dataChunkOffset(const QString& path)
{
    return readAll(path).indexOf("data");
}

bool writeWithChunksBeforeData(const QString& path, const QString& goodWave, int count)
{
    QByteArray all = readAll(goodWave);
    const qsizetype data = all.indexOf("data");
    if (!all.startsWith("RIFF") || data < 0)
        return false;
    QByteArray chunks;
    for (int i = 0; i < count; ++i) {
        chunks.append(QByteArrayLiteral("xtra"));
        const quint32 size = 4;
        chunks.append(reinterpret_cast<const char*>(&size), 4);
        chunks.append(reinterpret_cast<const char*>(&i), 4);
    }
    all.insert(data, chunks);
    // The RIFF size leaves out the first 8 bytes of the file. Each inserted chunk takes 12 bytes,
    // so three of them lengthen the file by 36.
    const quint32 riffSize = quint32(all.size() - 8);
    all.replace(4, 4, reinterpret_cast<const char*>(&riffSize), 4);
    return writeBytes(path, all);
}

bool writeDataSize(const QString& path, const QString& goodWave, quint32 size)
{
    QByteArray all = readAll(goodWave);
    const qsizetype data = all.indexOf("data");
    if (data < 0)
        return false;
    all.replace(data + 4, 4, reinterpret_cast<const char*>(&size), 4);
    return writeBytes(path, all);
}

} // namespace TestWaves
