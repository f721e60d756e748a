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

} // namespace TestWaves
