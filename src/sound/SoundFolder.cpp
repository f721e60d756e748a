#include "SoundFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

QString SoundFolder()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/sounds");
    if (QFileInfo(beside).isDir())
        return beside;
    return QStringLiteral(TAVRIN_DATADIR "/sounds");
}

QString SoundClip(const QString& fileName)
{
    return SoundFolder() + QLatin1Char('/') + fileName;
}
