/*
 * Finds the folder of the sound clips, trying two places relative to the program before the path
 * fixed at build time. The search is repeated for every clip.
 */
#include "SoundFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString SoundFolder()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/sounds");
    if (QFileInfo(beside).isDir())
        return beside;
    // An installed tree moved or installed under another prefix.
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                              + QStringLiteral("/" TAVRIN_BINDIR_TO_DATADIR "/sounds"));
    if (QFileInfo(installed).isDir())
        return installed;
    // The last resort is returned without checking that it exists.
    return QStringLiteral(TAVRIN_DATADIR "/sounds");
}

QString SoundClip(const QString& fileName)
{
    return SoundFolder() + QLatin1Char('/') + fileName;
}
