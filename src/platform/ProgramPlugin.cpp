/*
 * Finds a plugin's root object by offering candidates to the caller's test, linked-in instances
 * first, then library files folder by folder, and collects a reason for each file that is
 * rejected.
 */
#include "ProgramPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

QStringList programPluginFolders()
{
    const QString self = QCoreApplication::applicationDirPath();
    return {self, QDir::cleanPath(self + QStringLiteral("/" TAVRIN_BINDIR_TO_LIBDIR "/tavrincal"))};
}

QObject* loadProgramPlugin(const QString& fileName, const std::function<bool(QObject*)>& fits, QString* error)
{
    const QObjectList linked = QPluginLoader::staticInstances();
    for (QObject* instance : linked) {
        if (fits(instance))
            return instance;
    }
    QStringList errors;
    const QStringList folders = programPluginFolders();
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (!QFileInfo::exists(path))
            continue;
        // Stays loaded after the loader goes: what it made runs its code.
        QPluginLoader loader(path);
        // Null when loading fails; that or a misfit moves the search on to the next folder.
        QObject* root = loader.instance();
        if (root && fits(root))
            return root;
        errors << (root ? path + QStringLiteral(": not the plugin looked for") : loader.errorString());
    }
    // Files that do not exist add no reason, so an empty list means no folder had one.
    if (errors.isEmpty())
        errors << fileName + QStringLiteral(" is in none of ") + folders.join(QStringLiteral(", "));
    if (error)
        *error = errors.join(QStringLiteral("; "));
    return nullptr;
}
