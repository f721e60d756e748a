/*
 * Turns the plugin's root object into a factory kept for the whole process, which then makes every
 * output.
 */
#include "SoundPluginLoader.h"

#include "platform/ProgramPlugin.h"

WaveOutput* createWaveOutput(QObject* parent)
{
    // A failed load is kept too: the null factory stays, so later calls neither retry nor warn
    // again.
    static WaveOutputFactory* const factory = [] {
        QString error;
        QObject* root = loadProgramPlugin(QStringLiteral(TAVRIN_SOUND_PLUGIN_FILE),
                                          [](QObject* o) { return qobject_cast<WaveOutputFactory*>(o) != nullptr; }, &error);
        if (!root)
            qWarning("TavrinCal: sounds are off, the sound plugin could not be loaded: %s", qPrintable(error));
        // The cast of a null root gives null, so failure needs no separate return.
        return qobject_cast<WaveOutputFactory*>(root);
    }();
    return factory ? factory->createOutput(parent) : nullptr;
}
