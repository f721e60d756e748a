#include "TrayGlyph.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace TrayGlyph {

namespace {

QFont glyphFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(100);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The font's "1" stands on a wide foot that squeezes the figure beside it;
// a plain stem with a flag keeps two-figure numbers apart.
QPainterPath characterPath(QChar c)
{
    QPainterPath path;
    if (c != QLatin1Char('1')) {
        path.addText(0, 0, glyphFont(), QString(c));
        return path;
    }
    QPainterPath eight;
    eight.addText(0, 0, glyphFont(), QStringLiteral("8"));
    const double h = eight.boundingRect().height();
    const double top = eight.boundingRect().top();
    const QPointF points[] = {{0.02 * h, top + 0.20 * h}, {0.26 * h, top}, {0.44 * h, top}, {0.44 * h, top + h},
                              {0.22 * h, top + h},        {0.22 * h, top + 0.27 * h}, {0.02 * h, top + 0.40 * h}};
    path.addPolygon(QPolygonF(QList<QPointF>(std::begin(points), std::end(points))));
    path.closeSubpath();
    return path;
}

class GlyphEngine : public QIconEngine
{
public:
    GlyphEngine(const QString& text, int set)
        : m_text(text)
        , m_set(set)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = qMin(rect.width(), rect.height());
        QImage img = image(qRound(side * dpr));
        img.setDevicePixelRatio(dpr);
        painter->drawImage(QRectF(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0,
                                  side, side),
                           img);
    }

    // QIcon asks for the size in device pixels and sets the ratio itself.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        if (side <= 0)
            return QPixmap();
        QImage square = image(side);
        if (size.width() == size.height())
            return QPixmap::fromImage(square);
        QImage out(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.drawImage((size.width() - side) / 2, (size.height() - side) / 2, square);
        p.end();
        return QPixmap::fromImage(out);
    }

    // The tray sizes hosts ask for, so a host that takes a list of pictures
    // gets each one drawn for its size.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new GlyphEngine(m_text, m_set); }
    QString key() const override { return QStringLiteral("TavrinTrayGlyph"); }

private:
    QImage image(int side) const { return draw(m_text, side, inkOf(m_set), outlineOf(m_set)); }

    QString m_text;
    int m_set;
};

} // namespace

QColor inkOf(int set)
{
    return set == 1 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor outlineOf(int set)
{
    return set == 1 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QImage draw(const QString& text, int size, const QColor& ink, const QColor& outline, bool slash)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const double u = size / 16.0;
    const double ring = 1.0 * u;           // outline width outside the fill
    const double gap = 1.15 * u;           // between two fills
    const double top = ring, bottom = size - ring;
    const double left = ring, right = size - ring;
    const double height = bottom - top;
    const double slashWidth = slash ? 3.8 * u : 0.0; // its horizontal run
    const double slashStroke = 1.8 * u;

    // In the smallest icons an abbreviation's closing dot ("jeu.") takes room
    // its letters need to stay apart; they read better alone there.
    QString shown = text;
    if (size < 22 && shown.size() >= 4 && shown.endsWith(QLatin1Char('.')) && shown.at(shown.size() - 2).isLetter())
        shown.chop(1);

    QList<QPainterPath> chars;
    double natural = 0;
    double tallest = 0, above = 0, below = 0;
    bool descends = false;
    for (const QChar c : shown) {
        const QPainterPath path = characterPath(c);
        chars << path;
        const QRectF b = path.boundingRect();
        natural += b.width();
        tallest = qMax(tallest, b.height());
        above = qMax(above, -b.top());
        below = qMax(below, b.bottom());
        // Below the baseline by more than an overshoot: "j", "g", "y".
        descends = descends || b.bottom() > 0.15 * b.height();
    }
    if (chars.isEmpty() || natural <= 0)
        return img;
    const double textRoom = right - left - slashWidth - (slash ? gap : 0) - gap * (chars.size() - 1);
    // Characters stand on the bottom line and the tallest spans the height;
    // with a descender among them they share one baseline instead.
    const double sy = height / (descends ? above + below : tallest);
    const double sx = qMin(sy, textRoom / natural);
    // Centred when narrower than the room (single characters).
    double x = left + (textRoom - natural * sx) / 2.0;
    QPainterPath all;
    for (const QPainterPath& c : chars) {
        const QRectF b = c.boundingRect();
        QTransform t;
        t.translate(x - b.left() * sx, descends ? bottom - below * sy : bottom - b.bottom() * sy);
        t.scale(sx, sy);
        all.addPath(t.map(c));
        x += b.width() * sx + gap;
    }
    if (slash) {
        QPainterPath s;
        const double x2 = right, x1 = right - slashWidth;
        s.moveTo(x1, bottom);
        s.lineTo(x1 + slashStroke, bottom);
        s.lineTo(x2, top);
        s.lineTo(x2 - slashStroke, top);
        s.closeSubpath();
        all.addPath(s);
    }
    all.setFillRule(Qt::WindingFill);
    p.setPen(QPen(outline, 2 * ring, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(outline);
    p.drawPath(all);
    // Three letters or more squeezed into a small icon leave strokes under a
    // pixel wide ("ven", "sam"): those get a little weight back.
    const double weight = size < 22 && shown.size() >= 3 && !shown.at(0).isDigit() && sx < 0.6 * sy ? 0.45 * u : 0.0;
    p.setPen(weight > 0 ? QPen(ink, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    p.setBrush(ink);
    p.drawPath(all);
    return img;
}

QIcon icon(const QString& text, int set)
{
    return QIcon(new GlyphEngine(text, set));
}

} // namespace TrayGlyph
