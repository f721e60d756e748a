#pragma once

#include "WaveOutput.h"

// A new output from the sound plugin, loaded on the first call, as a child of
// `parent`; nullptr, said once on standard error, when the plugin cannot be
// loaded: sounds are then silent.
WaveOutput* createWaveOutput(QObject* parent);
