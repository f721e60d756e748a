// The tray glyph sets as drawn: each picture laid on the darkest and lightest
// panel colours it must read on, and measured.
#include "calendar/TrayDateIcons.h"
#include "platform/LocaleFormats.h"
#include "platform/TrayGlyph.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {

// WCAG relative luminance of an opaque colour.
double luminance(QRgb c)
{
    const auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

double contrastRatio(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QString pictureText(int n)
{
    static const char* const weekdays[] = {"Su", "M", "Tu", "W", "Th", "F", "Sa"};
    if (n <= 31)
        return QString::number(n);
    if (n <= 43)
        return QString::number(n - 31) + QLatin1Char('/');
    return QLatin1String(weekdays[n - 44]);
}

QImage picture(int set, int n, int size)
{
    const QString file = QStringLiteral(":/tray/%1/%2%3.png")
                             .arg(set == 0 ? QLatin1String("black") : QLatin1String("white"))
                             .arg(n, 2, 10, QLatin1Char('0'))
                             .arg(size == 32 ? QLatin1String("@2x") : QLatin1String(""));
    QImage image = QImage(file).convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1.0); // measured pixel for pixel, the @2x ones too
    return image;
}

QImage onPanel(const QImage& pic, const QColor& panel)
{
    QImage out(pic.size(), QImage::Format_RGB32);
    out.fill(panel);
    QPainter p(&out);
    p.drawImage(0, 0, pic);
    return out;
}

// Ink pixels (the set's own colour, nearly opaque) in 4-connected groups.
int inkGroups(const QImage& pic, bool whiteInk)
{
    const int w = pic.width(), h = pic.height();
    QList<bool> ink(w * h, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = pic.pixel(x, y);
            const int grey = qGray(c);
            ink[y * w + x] = qAlpha(c) >= 200 && (whiteInk ? grey >= 170 : grey <= 85);
        }
    }
    int groups = 0;
    QList<bool> seen(w * h, false);
    for (int start = 0; start < w * h; ++start) {
        if (!ink[start] || seen[start])
            continue;
        ++groups;
        QList<int> stack{start};
        seen[start] = true;
        while (!stack.isEmpty()) {
            const int i = stack.takeLast();
            const int x = i % w, y = i / w;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : next) {
                const int j = ny * w + nx;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && ink[j] && !seen[j]) {
                    seen[j] = true;
                    stack << j;
                }
            }
        }
    }
    return groups;
}

} // namespace

class TestTrayPictures : public QObject
{
    Q_OBJECT
    // WCAG's least contrast for text.
    static constexpr double MinContrast = 4.5;
    static constexpr double MinStandingOut = 0.25;

    static void setsAndSizes()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("size");
        for (int set : {0, 1})
            for (int size : {16, 32})
                QTest::addRow("%s %d px", set == 0 ? "black" : "white", size) << set << size;
    }

private slots:
    void readableOnPanels_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("size");
        QTest::addColumn<QColor>("panel");
        // The darkest and lightest dark panels (tint2, Xfce) and a light one (LXQt, MATE, trayer).
        const QColor panels[] = {QColor(0x00, 0x00, 0x00), QColor(0x35, 0x35, 0x35), QColor(0xed, 0xec, 0xeb)};
        for (int set : {0, 1}) {
            for (int size : {16, 32}) {
                for (const QColor& panel : panels) {
                    QTest::addRow("%s %d px on %s", set == 0 ? "black" : "white", size, qPrintable(panel.name()))
                        << set << size << panel;
                }
            }
        }
    }

    // Of each glyph's shape, a good part (its solid outline on a dark panel,
    // its fill on a light one, or both) stands out at 4.5:1 or better, and
    // spans the icon's whole height.
    void readableOnPanels()
    {
        QFETCH(int, set);
        QFETCH(int, size);
        QFETCH(QColor, panel);
        double weakest = 1.0;
        for (int n = 1; n <= TrayDateIcons::PictureCount; ++n) {
            const QImage pic = picture(set, n, size);
            QVERIFY2(pic.size() == QSize(size, size), qPrintable(QStringLiteral("picture %1 missing").arg(n)));
            const QImage shown = onPanel(pic, panel);
            int strong = 0, shape = 0, top = size, bottom = -1;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    if (qAlpha(pic.pixel(x, y)) >= 128)
                        ++shape;
                    if (contrastRatio(shown.pixel(x, y), panel.rgb()) >= MinContrast) {
                        ++strong;
                        top = qMin(top, y);
                        bottom = qMax(bottom, y);
                    }
                }
            }
            const double share = shape ? double(strong) / shape : 0.0;
            weakest = qMin(weakest, share);
            QVERIFY2(share >= MinStandingOut, qPrintable(QStringLiteral("picture %1 (%2): only %3% of it stands out")
                                                   .arg(n).arg(pictureText(n)).arg(share * 100, 0, 'f', 1)));
            QVERIFY2(bottom - top + 1 >= size - size / 8,
                     qPrintable(QStringLiteral("picture %1 (%2) uses %3 of %4 rows")
                                    .arg(n).arg(pictureText(n)).arg(bottom - top + 1).arg(size)));
        }
        qInfo("least standing-out share: %.1f%%", weakest * 100);
    }

    void mainColourAsNamed_data() { setsAndSizes(); }

    // The set's own colour fills the glyphs; the outline only rings them.
    void mainColourAsNamed()
    {
        QFETCH(int, set);
        QFETCH(int, size);
        qint64 inkPixels = 0, outlinePixels = 0;
        for (int n = 1; n <= TrayDateIcons::PictureCount; ++n) {
            const QImage pic = picture(set, n, size);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const QRgb c = pic.pixel(x, y);
                    if (qAlpha(c) < 200)
                        continue;
                    const bool white = qGray(c) >= 128;
                    ((white == (set == 1)) ? inkPixels : outlinePixels) += 1;
                }
            }
        }
        QVERIFY2(inkPixels > outlinePixels * 0.6,
                 qPrintable(QStringLiteral("%1 ink, %2 outline pixels").arg(inkPixels).arg(outlinePixels)));
    }

    void charactersStayApart_data() { setsAndSizes(); }

    // Every figure, letter and the month's slash is a fill of its own: none
    // runs into its neighbour ("12/" must not read as one blot).
    void charactersStayApart()
    {
        QFETCH(int, set);
        QFETCH(int, size);
        for (int n = 1; n <= TrayDateIcons::PictureCount; ++n) {
            const QString text = pictureText(n);
            const int groups = inkGroups(picture(set, n, size), set == 1);
            QVERIFY2(groups == text.size(), qPrintable(QStringLiteral("picture %1 (%2): %3 separate fills, want %4")
                                                          .arg(n).arg(text).arg(groups).arg(text.size())));
        }
    }

    void shippedPicturesAreTheDrawing_data() { setsAndSizes(); }

    // The shipped pictures (the US forms') are what the glyph drawing makes
    // of their texts: a change to it for other locales shows here if it
    // would change them.
    void shippedPicturesAreTheDrawing()
    {
        QFETCH(int, set);
        QFETCH(int, size);
        for (int n = 1; n <= TrayDateIcons::PictureCount; ++n) {
            QString text = pictureText(n);
            const bool slash = text.endsWith(QLatin1Char('/'));
            if (slash)
                text.chop(1);
            const QImage drawn = TrayGlyph::draw(text, size, TrayGlyph::inkOf(set), TrayGlyph::outlineOf(set), slash)
                                     .convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(drawn == picture(set, n, size), qPrintable(QStringLiteral("picture %1 (%2)").arg(n).arg(pictureText(n))));
        }
    }

    void frenchWeekdaysStayApart_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at16");
        QTest::addColumn<int>("at32");
        // 13 to 19 December 2026, Sunday to Saturday; an i's or j's dot is a
        // fill of its own, and the abbreviation's dot one more from 22 px on.
        const char* const days[] = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
        for (int i = 0; i < 7; ++i) {
            const QString text = QString::fromLatin1(days[i]);
            const int dots = int(text.count(QLatin1Char('i')) + text.count(QLatin1Char('j')));
            QTest::addRow("%s", days[i]) << QDate(2026, 12, 13 + i) << text << 3 + dots << 4 + dots;
        }
    }

    // French weekdays have four characters; in 16 pixels their letters stay
    // apart, the closing dot left out there.
    void frenchWeekdaysStayApart()
    {
        QFETCH(QDate, day);
        QFETCH(QString, text);
        QFETCH(int, at16);
        QFETCH(int, at32);
        const LocaleFormats f{QLocale(QStringLiteral("fr_FR"))};
        QCOMPARE(f.trayTexts(day).weekday, text);
        for (int set : {0, 1}) {
            const QIcon icon = TrayDateIcons::datePicture(0, day, set, f);
            for (const auto& [side, fills] : {std::pair{16, at16}, std::pair{32, at32}}) {
                const QImage img = icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
                QCOMPARE(inkGroups(img, set == 1), fills);
            }
        }
    }

    // The glyph texts the shipped pictures hold, and the ones they do not.
    void shippedPictureOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        for (int n = 1; n <= TrayDateIcons::PictureCount; ++n)
            QTest::addRow("%d", n) << pictureText(n) << n;
        for (const char* none : {"Do", "17.", "12.", "0", "32", "13/", "01", "jeu.", "", "Thu"})
            QTest::addRow("none: %s", none) << QString::fromLatin1(none) << 0;
    }

    void shippedPictureOfText()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QCOMPARE(TrayDateIcons::shippedPicture(text), n);
    }

    // Under en_US and C the icons are the shipped pictures themselves, at
    // their places: weekday, month, day.
    void usFormsShowTheShippedPictures_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("keptUS");
        QTest::newRow("en_US") << "en_US" << false;
        QTest::newRow("C") << "C" << false;
        QTest::newRow("de_DE kept US") << "de_DE" << true;
    }

    void usFormsShowTheShippedPictures()
    {
        QFETCH(QString, locale);
        QFETCH(bool, keptUS);
        const LocaleFormats f(QLocale(locale), {keptUS ? LocaleFormats::Formats::US : LocaleFormats::Formats::System,
                                                LocaleFormats::Clock::Locale});
        for (QDate d(2026, 12, 1); d.month() == 12; d = d.addDays(1)) {
            for (int set : {0, 1}) {
                const int wanted[3] = {TrayDateIcons::weekdayPicture(d), TrayDateIcons::monthPicture(d),
                                       TrayDateIcons::dayPicture(d)};
                for (int index = 0; index < 3; ++index)
                    QCOMPARE(TrayDateIcons::datePicture(index, d, set, f).cacheKey(),
                             TrayDateIcons::picture(set, wanted[index]).cacheKey());
            }
        }
    }

    // Glyphs no picture holds, drawn for the size and scale asked: the same
    // drawing as the shipped pictures', in the set's colours, day and month in
    // the locale's order, each character a fill of its own.
    void drawnGlyphs_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fills");
        QTest::addColumn<int>("apartFrom"); // the least size the fills stay apart at
        // Thursday, 17 December 2026.
        QTest::newRow("de_DE weekday") << "de_DE" << 0 << "Do" << 2 << 16;
        QTest::newRow("de_DE day first") << "de_DE" << 1 << "17." << 3 << 16;
        QTest::newRow("de_DE month second") << "de_DE" << 2 << "12." << 3 << 16;
        // The j's dot is a fill of its own; at 16 pixels the closing dot is
        // left out (frenchWeekdaysStayApart).
        QTest::newRow("fr_FR weekday") << "fr_FR" << 0 << "jeu." << 5 << 32;
        QTest::newRow("ja_JP weekday") << "ja_JP" << 0 << QString::fromUtf8("木") << 1 << 16;
    }

    void drawnGlyphs()
    {
        QFETCH(QString, locale);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, fills);
        QFETCH(int, apartFrom);
        const LocaleFormats f{QLocale(locale)};
        const QDate day(2026, 12, 17);
        for (int set : {0, 1}) {
            const QIcon icon = TrayDateIcons::datePicture(index, day, set, f);
            QVERIFY(!icon.isNull());
            for (int size : {16, 22, 24, 32}) {
                for (qreal dpr : {1.0, 2.0}) {
                    const QPixmap pm = icon.pixmap(QSize(size, size), dpr);
                    const int side = qRound(size * dpr);
                    QCOMPARE(pm.size(), QSize(side, side));
                    QCOMPARE(pm.devicePixelRatio(), dpr);
                    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
                    const QImage want = TrayGlyph::draw(text, side, TrayGlyph::inkOf(set), TrayGlyph::outlineOf(set))
                                            .convertToFormat(QImage::Format_ARGB32);
                    QVERIFY2(img == want, qPrintable(QStringLiteral("%1 at %2 px x %3").arg(text).arg(size).arg(dpr)));
                    if ((side == 16 || side == 32) && side >= apartFrom) {
                        const int groups = inkGroups(img, set == 1);
                        QVERIFY2(groups == fills, qPrintable(QStringLiteral("%1 at %2 px: %3 fills, want %4")
                                                                 .arg(text).arg(side).arg(groups).arg(fills)));
                    }
                }
            }
        }
        // Black and white sets: ink of the set's colour, the other as outline.
        const QImage black = TrayDateIcons::datePicture(index, day, 0, f).pixmap(16).toImage();
        const QImage white = TrayDateIcons::datePicture(index, day, 1, f).pixmap(16).toImage();
        QVERIFY(black != white);
        if (apartFrom <= 16)
            QCOMPARE(inkGroups(black.convertToFormat(QImage::Format_ARGB32), false), fills);
    }
};

QTEST_MAIN(TestTrayPictures)
#include "tst_traypictures.moc"
