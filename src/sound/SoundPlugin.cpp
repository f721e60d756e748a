/*
 * Creates the sound output as a child of the given parent.
 */
#include "SoundPlugin.h"

#include "WaveFileOutput.h"

WaveOutput* SoundPlugin::createOutput(QObject* parent)
{
    return new WaveFileOutput(parent);
}
