#pragma once

#include "WaveOutput.h"

#include <QObject>

// The sound plugin's root object: the program finds it with QPluginLoader.
class SoundPlugin : public QObject, public WaveOutputFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TavrinWaveOutputFactory_iid)
    Q_INTERFACES(WaveOutputFactory)
public:
    WaveOutput* createOutput(QObject* parent) override;
};
