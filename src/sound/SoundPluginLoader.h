#pragma once

#include "WaveOutput.h"

#include <QStringList>

#include <memory>

// The folders searched for the sound plugin, in order: beside the program (a
// build tree), then the program's folder in the installed library folder.
QStringList soundPluginFolders();

// A new output from the sound plugin, loaded on the first call; nullptr, said
// once on standard error, when it cannot be loaded: sounds are then silent.
std::unique_ptr<WaveOutput> createWaveOutput();
