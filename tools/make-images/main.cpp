// Draws the program's bitmaps into resources/: the two tray glyph sets (1x and
// 2x), the status bar scroll pictures, the tray menu banner and the program icon.
// Run from the repository root: build/tools/make-images/tavrin-make-images resources

#include "platform/TrayGlyph.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// The output directory, set once in main before anything is drawn; save puts it in front of each
// relative path.
QString g_out;

void save(const QImage& img, const QString& rel)
{
    const QString path = g_out + QLatin1Char('/') + rel;
    QDir().mkpath(QFileInfo(path).path());
    // Fixed metadata so reruns write identical files.
    QImage copy = img;
    // 3780 dots per metre is about 96 dpi (3780 * 0.0254 = 96.01). Setting it on the copy leaves
    // the caller's image as it was.
    copy.setDotsPerMeterX(3780);
    copy.setDotsPerMeterY(3780);
    copy.save(path, "PNG", 9);
}

void traySets()
{
    const QStringList weekdays = {QStringLiteral("Su"), QStringLiteral("M"), QStringLiteral("Tu"), QStringLiteral("W"),
                                  QStringLiteral("Th"), QStringLiteral("F"), QStringLiteral("Sa")};
    struct Set { const char* name; QColor ink; QColor outline; };
    const Set sets[] = {{"black", QColor(0, 0, 0), QColor(255, 255, 255)},
                        {"white", QColor(255, 255, 255), QColor(0, 0, 0)}};
    for (const Set& set : sets) {
        // The file number selects the text: 1 to 31 as they are, 32 to 43 as 1 to 12 with the
        // slash, 44 to 50 as weekdays from Su to Sa. So 35 is 4 with a slash and 45 is M.
        for (int n = 1; n <= 50; ++n) {
            QString text;
            bool slash = false;
            if (n <= 31) {
                text = QString::number(n);
            } else if (n <= 43) {
                text = QString::number(n - 31);
                slash = true;
            } else {
                // The index runs from 0 to 6, so the loop's upper bound and the weekday list must
                // change together.
                text = weekdays.at(n - 44);
            }
            // Two digits padded with zero: number 7 of the black set becomes tray/black/07.
            const QString name = QStringLiteral("tray/%1/%2").arg(QLatin1String(set.name)).arg(n, 2, 10, QLatin1Char('0'));
            save(TrayGlyph::draw(text, 16, set.ink, set.outline, slash), name + QStringLiteral(".png"));
            // Drawn anew at 32 pixels and not scaled up from 16. Qt finds the high-resolution
            // picture by the @2x suffix.
            save(TrayGlyph::draw(text, 32, set.ink, set.outline, slash), name + QStringLiteral("@2x.png"));
        }
    }
}

void scrollPictures()
{
    const QColor colours[] = {QColor(255, 255, 255), QColor(220, 30, 30)};
    const char* names[] = {"statusbar/independent.png", "statusbar/locked.png"};
    // The index pairs a colour with its file name, so both arrays must keep the same order.
    for (int i = 0; i < 2; ++i) {
        QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c) {
                // Cells start at pixels 1 and 8 and are 6 wide, which leaves one clear pixel
                // between them. The fill below is inset by one, giving a 4x4 centre in a dark
                // border.
                const QRect cell(1 + c * 7, 1 + r * 7, 6, 6);
                p.fillRect(cell, QColor(60, 60, 60));
                p.fillRect(cell.adjusted(1, 1, -1, -1), colours[i]);
            }
        }
        save(img, QLatin1String(names[i]));
    }
}

// Measures everything in sixteenths of the width, so the page scales with r. The last row of day
// boxes ends 13.6 units down (6.6 + 2 * 2.7 + 1.6), so r must be a little over 14 units high; the
// icon's 13 by 12 rectangle gives about 14.8. The painter's pen and brush are left changed.
void drawCalendarPage(QPainter& p, const QRectF& r)
{
    const double u = r.width() / 16.0;
    p.setPen(QPen(QColor(70, 70, 80), u * 0.6));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r.adjusted(u * 0.5, u * 1.5, -u * 0.5, -u * 0.5), u, u);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawRoundedRect(QRectF(r.left() + u * 0.5, r.top() + u * 1.5, r.width() - u, u * 3.5), u, u);
    p.setBrush(QColor(90, 90, 100));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(r.left() + u * (2.2 + col * 3.1), r.top() + u * (6.6 + row * 2.7), u * 1.8, u * 1.6));
    // Repaints the box in the third column of the second row, so it has to come after the grid and
    // use the same offsets.
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(r.left() + u * (2.2 + 2 * 3.1), r.top() + u * (6.6 + 1 * 2.7), u * 1.8, u * 1.6));
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(r.left() + u * 4, r.top(), u * 1.2, u * 3), u * 0.4, u * 0.4);
    // The offset of 5.2 is the 4 units of the left ring plus the ring's own 1.2, which makes the
    // two symmetric.
    p.drawRoundedRect(QRectF(r.right() - u * 5.2, r.top(), u * 1.2, u * 3), u * 0.4, u * 0.4);
}

void programIcon()
{
    for (int size : {16, 22, 32, 48, 64, 128, 256}) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // One unit is a sixteenth of the icon, 1 pixel at size 16 and 16 at size 256. The page
        // ends at 12 units and the strip starts at 12.5, so they do not touch.
        const double u = size / 16.0;
        drawCalendarPage(p, QRectF(u * 1.5, 0, u * 13, u * 12));
        // The taskbar strip with its tray area.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 70, 140));
        p.drawRect(QRectF(0, u * 12.5, size, u * 3.5));
        p.setBrush(QColor(230, 230, 240));
        p.drawRect(QRectF(u * 10, u * 13.3, u * 1.6, u * 1.9));
        p.drawRect(QRectF(u * 12.2, u * 13.3, u * 1.6, u * 1.9));
        p.setBrush(QColor(120, 200, 120));
        p.drawRect(QRectF(u * 0.8, u * 13.3, u * 3, u * 1.9));
        save(img, QStringLiteral("icons/tavrincal-%1.png").arg(size));
    }
}

void banner()
{
    QImage img(200, 52, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Coloured pattern at the right end.
    const QColor stripes[] = {QColor(200, 40, 40), QColor(240, 160, 40), QColor(60, 150, 70), QColor(40, 90, 180)};
    for (int i = 0; i < 4; ++i) {
        QPainterPath s;
        // Each stripe is 10 wide and leans 8 to the left at the bottom. Neighbours share an edge,
        // as x + 2 equals the next stripe's x - 8, and the last one ends at 200 on top, the
        // image's width.
        const double x = 160 + i * 10;
        s.moveTo(x, 0);
        s.lineTo(x + 10, 0);
        s.lineTo(x + 2, 52);
        s.lineTo(x - 8, 52);
        s.closeSubpath();
        p.fillPath(s, stripes[i]);
    }
    drawCalendarPage(p, QRectF(6, 6, 40, 40));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(17);
    p.setFont(f);
    p.setPen(QColor(30, 40, 70));
    p.drawText(QRectF(52, 6, 110, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrin"));
    p.drawText(QRectF(52, 24, 110, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Calendar"));
    save(img, QStringLiteral("banner/tavrin-banner.png"));
}

} // namespace

int main(int argc, char* argv[])
{
    // Must come before the application object, which chooses its platform when constructed; with
    // offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    traySets();
    scrollPictures();
    programIcon();
    banner();
    return 0;
}
