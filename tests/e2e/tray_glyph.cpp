// Draws a tray glyph as the program does, for a test to find on the screen:
// e2e_trayglyph TEXT SET SIZE OUT.png (SET 0 black, 1 white; a text ending in
// "/" is a month with its slash).
#include "platform/TrayGlyph.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5)
        return 2;
    QString text = QString::fromUtf8(argv[1]);
    const int set = atoi(argv[2]);
    const int size = atoi(argv[3]);
    const bool slash = text.endsWith(QLatin1Char('/'));
    if (slash)
        text.chop(1);
    const QImage img = TrayGlyph::draw(text, size, TrayGlyph::inkOf(set), TrayGlyph::outlineOf(set), slash);
    return img.save(QString::fromLocal8Bit(argv[4]), "PNG") ? 0 : 1;
}
