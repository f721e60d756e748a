/*
 * Finds the factory of the sound plugin once per process and creates every output through it.
 * Instances linked into the program are tried first, then the plugin file in each folder in turn;
 * reasons for failure are gathered into one warning.
 */
#include "SoundPluginLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

WaveOutputFactory* loadFactory(QString* error)
{
    // Linked into the program itself (the tests do so).
    const QObjectList linked = QPluginLoader::staticInstances();
    for (QObject* instance : linked) {
        if (auto* factory = qobject_cast<WaveOutputFactory*>(instance))
            return factory;
    }
    QStringList errors;
    const QStringList folders = soundPluginFolders();
    for (const QString& folder : folders) {
        const QString path = folder + QStringLiteral("/" TAVRIN_SOUND_PLUGIN_FILE);
        // A missing file adds no error, so the "is in none of" text below appears only when no
        // folder holds the file.
        if (!QFileInfo::exists(path))
            continue;
        // Stays loaded after the loader goes: outputs run its code.
        QPluginLoader loader(path);
        // instance() loads the library and gives nullptr on failure; the cast passes that on, so a
        // failed load and a foreign plugin both reach the error line.
        QObject* root = loader.instance();
        if (auto* factory = qobject_cast<WaveOutputFactory*>(root))
            return factory;
        errors << (root ? path + QStringLiteral(": not the sound plugin") : loader.errorString());
    }
    if (errors.isEmpty())
        errors << QStringLiteral(TAVRIN_SOUND_PLUGIN_FILE " is in none of ") + folders.join(QStringLiteral(", "));
    *error = errors.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace

QStringList soundPluginFolders()
{
    const QString self = QCoreApplication::applicationDirPath();
    return {self, QDir::cleanPath(self + QStringLiteral("/" TAVRIN_BINDIR_TO_LIBDIR "/tavrincal"))};
}

WaveOutput* createWaveOutput(QObject* parent)
{
    // The static also keeps a nullptr result: after a failure there is no second search and no
    // second warning.
    static WaveOutputFactory* const factory = [] {
        QString error;
        WaveOutputFactory* found = loadFactory(&error);
        if (!found)
            qWarning("TavrinCal: sounds are off, the sound plugin could not be loaded: %s", qPrintable(error));
        return found;
    }();
    return factory ? factory->createOutput(parent) : nullptr;
}
