/*
 * Converts between stored 32-bit colour values and QColor. The top bit decides the path: with it
 * set, the low byte is an index that systemColor() looks up in the given palette; otherwise the
 * three low bytes are red, green and blue, red lowest. The way back from a QColor yields plain
 * values only, so a system colour that is converted and stored again no longer follows the
 * palette.
 */
#include "OleColor.h"

namespace OleColor {

bool isSystem(qint32 value)
{
    return (quint32(value) & 0x80000000u) != 0;
}

static QColor systemColor(int index, const QPalette& p)
{
    switch (index) {
    case 0: return p.color(QPalette::Active, QPalette::Mid);         // scroll bar
    case 1: return p.color(QPalette::Active, QPalette::Window);      // desktop
    case 2: return p.color(QPalette::Active, QPalette::Highlight);   // active caption
    case 3: return p.color(QPalette::Inactive, QPalette::Highlight); // inactive caption
    case 4: return p.color(QPalette::Active, QPalette::Window);      // menu
    case 5: return p.color(QPalette::Active, QPalette::Base);        // window background
    case 6: return p.color(QPalette::Active, QPalette::Shadow);      // window frame
    case 7: return p.color(QPalette::Active, QPalette::WindowText);  // menu text
    case 8: return p.color(QPalette::Active, QPalette::Text);        // window text
    case 9: return p.color(QPalette::Active, QPalette::HighlightedText); // caption text
    case 10: case 11: return p.color(QPalette::Active, QPalette::Mid); // borders
    case 12: return p.color(QPalette::Active, QPalette::Dark);       // MDI background
    case 13: return p.color(QPalette::Active, QPalette::Highlight);
    case 14: return p.color(QPalette::Active, QPalette::HighlightedText);
    case 15: return p.color(QPalette::Active, QPalette::Button);
    case 16: return p.color(QPalette::Active, QPalette::Dark);       // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);     // grey text
    case 18: return p.color(QPalette::Active, QPalette::ButtonText);
    case 19: return p.color(QPalette::Inactive, QPalette::WindowText);
    case 20: return p.color(QPalette::Active, QPalette::Light);      // 3D highlight
    case 21: return p.color(QPalette::Active, QPalette::Shadow);     // 3D dark shadow
    case 22: return p.color(QPalette::Active, QPalette::Midlight);   // 3D light
    case 23: return p.color(QPalette::Active, QPalette::ToolTipText);
    case 24: return p.color(QPalette::Active, QPalette::ToolTipBase);
    // The index can be 0 to 255 after masking, so 25 and above land here and still give a palette
    // colour.
    default: return p.color(QPalette::Active, QPalette::Text);
    }
}

QColor toColor(qint32 value, const QPalette& palette)
{
    const quint32 v = quint32(value);
    // Example: 0x80000005 has the top bit set and index 5, giving the palette's Base. 0x00FF8000
    // is plain: red 0x00, green 0x80, blue 0xFF.
    if (isSystem(value))
        return systemColor(int(v & 0xFFu), palette);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint32 fromColor(const QColor& color)
{
    // Converted first because the colour may be held in another model such as HSV. Alpha is
    // dropped. Example: red 255, green 128, blue 0 becomes 0x000080FF.
    const QColor c = color.toRgb();
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

} // namespace OleColor
