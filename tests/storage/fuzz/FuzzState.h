#pragma once

#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"

#include <QByteArray>
#include <QTemporaryDir>

// One program state whose data folder is a private temporary folder (in memory
// where the system offers one), shared by all runs of a fuzz target.
class FuzzState
{
public:
    static FuzzState& instance();

    AppState& state() { return m_state; }
    void writeFile(const QString& path, const uint8_t* data, size_t size);
    QByteArray readFile(const QString& path);
    // Loading a damaged file keeps a copy beside it: one run's copy must not
    // turn the next run's into "<name>-2" and so on.
    void removeDamagedCopies();

private:
    FuzzState();

    QTemporaryDir m_dir;
    ManualClock m_clock;
    SettingsStore m_settings;
    AppState m_state;
};

// Stops the run with a message libFuzzer shows beside the input.
[[noreturn]] void fuzzFail(const char* what);
