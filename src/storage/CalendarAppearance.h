#pragma once

#include "platform/OleColor.h"

#include <QString>

// The look of the month calendars, in the form it is stored: colours as
// Windows colour values, the font by name and point size.
struct CalendarAppearance
{
    qint32 ForeColor = OleColor::system(18);         // button text
    qint32 BackColor = OleColor::system(15);         // button face
    qint32 TrailingForeColor = OleColor::system(17); // grey text
    qint32 MonthBackColor = OleColor::system(5);     // window background
    qint32 TitleBackColor = OleColor::system(15);
    qint32 TitleForeColor = OleColor::system(18);
    QString FontName = QStringLiteral("MS Sans Serif");
    double FontSize = 8.25;
    bool FontBold = false;
    bool FontUnderline = false;
    bool FontItalic = false;
    bool FontStrikethrough = false;

    bool operator==(const CalendarAppearance&) const = default;
};
