/*
 * Puts off reading an icon file until the icon is painted, measured or asked for a pixmap. The
 * engine holds just the file name at first, and its drawing and size methods go through icon(),
 * which loads the file and keeps the result.
 */
#include "LazyIcon.h"

#include "PngImage.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

class LazyFileIconEngine final : public QIconEngine
{
public:
    explicit LazyFileIconEngine(QString fileName)
        : m_fileName(std::move(fileName))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Asked as the icon is set: a file not yet read counts as a picture.
    bool isNull() override { return m_loaded ? m_icon.isNull() : m_fileName.isEmpty(); }
    QString key() const override { return QStringLiteral("LazyFileIconEngine"); }
    // The copy starts unloaded and reads the file for itself when first used.
    QIconEngine* clone() const override { return new LazyFileIconEngine(m_fileName); }

private:
    const QIcon& icon()
    {
        if (!m_loaded) {
            // The suffix test is case-sensitive: "a.png" is decoded at once by readPng, while
            // "a.PNG" is left to QIcon.
            m_icon = m_fileName.endsWith(QLatin1String(".png")) ? QIcon(QPixmap::fromImage(readPng(m_fileName)))
                                                               : QIcon(m_fileName);
            // Set even if the read gave no picture, so a missing file is not tried again at each
            // paint.
            m_loaded = true;
        }
        return m_icon;
    }

    QString m_fileName;
    QIcon m_icon;
    bool m_loaded = false;
};

} // namespace

QIcon LazyFileIcon(const QString& fileName)
{
    // QIcon takes ownership of the engine.
    return QIcon(new LazyFileIconEngine(fileName));
}
