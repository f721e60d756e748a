#pragma once

#include "WaveOutput.h"

#include <QStringList>

// The folders searched for the sound plugin, in order: beside the program (a
// build tree), then the program's folder in the installed library folder.
QStringList soundPluginFolders();

// A new output from the sound plugin, loaded on the first call, as a child of
// `parent`; nullptr, said once on standard error, when the plugin cannot be
// loaded: sounds are then silent.
WaveOutput* createWaveOutput(QObject* parent);
