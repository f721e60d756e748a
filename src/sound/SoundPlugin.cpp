#include "SoundPlugin.h"

#include "WaveFileOutput.h"

std::unique_ptr<WaveOutput> SoundPlugin::createOutput()
{
    return std::make_unique<WaveFileOutput>();
}
