/*
 * Decodes one picture by file name; a failed read comes back as a null QImage.
 */
#include "PngImage.h"

#include <QImageReader>

QImage readPng(const QString& fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (fileName.endsWith(QLatin1String("@2x.png")))
        image.setDevicePixelRatio(2.0);
    return image;
}
