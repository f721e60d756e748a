#pragma once

#include <QString>

// Wave files for the sound tests, written with libsndfile into a test folder.
namespace TestWaves {

// A sine tone of `seconds` at 440 Hz, amplitude 0.5; `format` is a libsndfile
// format (e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16). Returns false on failure.
bool writeTone(const QString& path, int format, int rate, int channels, double seconds);

// Damaged files made from a good one.
bool writeEmpty(const QString& path);
bool writeHeaderOnly(const QString& path, const QString& goodWave);
bool writeCutShort(const QString& path, const QString& goodWave);
bool writeGarbage(const QString& path);
// "RIFF....WAVE" followed by noise where the chunks should be.
bool writeRiffGarbage(const QString& path);

// The first `bytes` bytes of a file (a negative count: all but that many).
bool writeFirstBytes(const QString& path, const QString& source, qint64 bytes);
// Where a wave file's data chunk header starts ("data"), -1 when it has none.
qint64 dataChunkOffset(const QString& path);
// A RIFF wave file with `count` small chunks of an unknown kind put before its
// data chunk, as some editors leave them.
bool writeWithChunksBeforeData(const QString& path, const QString& goodWave, int count);
// The data chunk's declared size set to `size`.
bool writeDataSize(const QString& path, const QString& goodWave, quint32 size);

} // namespace TestWaves
