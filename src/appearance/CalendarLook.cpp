#include "CalendarLook.h"

#include "Contrast.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QCalendarWidget>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTextCharFormat>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The month arrows in the title's own colour: a platform theme's arrow icons
// (Xfce, MATE) are pale grey and look disabled on the title bar.
QIcon arrowIcon(bool pointsLeft, const QColor& colour, const QColor& disabled)
{
    QIcon icon;
    for (const int size : {16, 32, 64}) {
        for (const auto& [mode, c] : {std::pair{QIcon::Normal, colour}, std::pair{QIcon::Disabled, disabled}}) {
            QPixmap pm(size, size);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            const double u = size / 16.0;
            QPainterPath tri;
            const double tip = pointsLeft ? 4.5 * u : 11.5 * u;
            const double base = pointsLeft ? 11 * u : 5 * u;
            tri.moveTo(tip, 8 * u);
            tri.lineTo(base, 3 * u);
            tri.lineTo(base, 13 * u);
            tri.closeSubpath();
            p.fillPath(tri, c);
            p.end();
            icon.addPixmap(pm, mode);
        }
    }
    return icon;
}

void clearWeekendColours(QCalendarWidget* calendar)
{
    // A weekday format colours a whole column, header and days alike; an empty
    // one drops Qt's red weekends, so days take the palette's text colour.
    const QTextCharFormat weekday;
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
        calendar->setWeekdayTextFormat(Qt::DayOfWeek(d), weekday);
}

} // namespace

QColor TodayRingColor()
{
    return QColor(220, 20, 20);
}

QColor TodayRingColor(const QColor& background)
{
    return WithContrast(TodayRingColor(), background, TodayRingContrast);
}

QFont CalendarFont(const CalendarAppearance& look)
{
    QFont font(look.FontName);
    font.setPointSizeF(look.FontSize);
    font.setBold(look.FontBold);
    font.setUnderline(look.FontUnderline);
    font.setItalic(look.FontItalic);
    font.setStrikeOut(look.FontStrikethrough);
    return font;
}

void ApplyCalendarAppearance(QCalendarWidget* calendar, const CalendarAppearance& look)
{
    const QPalette app = QApplication::palette();
    const QColor fore = OleColor::toColor(look.ForeColor, app);
    const QColor back = OleColor::toColor(look.BackColor, app);
    const QColor trailing = OleColor::toColor(look.TrailingForeColor, app);
    const QColor monthBack = OleColor::toColor(look.MonthBackColor, app);
    const QColor titleBack = OleColor::toColor(look.TitleBackColor, app);
    const QColor titleFore = OleColor::toColor(look.TitleForeColor, app);

    const QFont font = CalendarFont(look);
    calendar->setFont(font);

    // Day cells: month background and text; days of the neighbouring months
    // take the palette's disabled text colour.
    QPalette days = calendar->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        days.setColor(group, QPalette::Base, monthBack);
        days.setColor(group, QPalette::Text, fore);
        days.setColor(group, QPalette::Window, back);
        days.setColor(group, QPalette::WindowText, fore);
        days.setColor(group, QPalette::AlternateBase, back);
    }
    days.setColor(QPalette::Disabled, QPalette::Text, trailing);
    calendar->setPalette(days);
    if (auto* view = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"))) {
        view->setPalette(days);
        view->setFont(font);
    }

    // The weekday names stand on the month's background in the days' colour
    // (the title's background colour would vanish in the default look).
    QTextCharFormat header;
    header.setForeground(fore);
    header.setBackground(monthBack);
    header.setFont(font);
    calendar->setHeaderTextFormat(header);
    clearWeekendColours(calendar);

    // Title bar: month and year with their own colours.
    if (auto* nav = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette title = nav->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            title.setColor(group, QPalette::Highlight, titleBack);
            title.setColor(group, QPalette::Window, titleBack);
            title.setColor(group, QPalette::HighlightedText, titleFore);
            title.setColor(group, QPalette::ButtonText, titleFore);
            title.setColor(group, QPalette::WindowText, titleFore);
        }
        nav->setPalette(title);
        nav->setAutoFillBackground(true);
        nav->setFont(font);
        for (auto* button : nav->findChildren<QToolButton*>()) {
            button->setPalette(title);
            button->setFont(font);
        }
        QColor faint = titleFore;
        faint.setAlphaF(0.35);
        const bool rtl = calendar->isRightToLeft();
        if (auto* prev = nav->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
            prev->setIcon(arrowIcon(!rtl, titleFore, faint));
        if (auto* next = nav->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
            next->setIcon(arrowIcon(rtl, titleFore, faint));
    }
}

void ApplyPopupCalendarLook(QCalendarWidget* calendar)
{
    if (!calendar)
        return;
    clearWeekendColours(calendar);
}

QSize CalendarSizeHint(const QCalendarWidget* calendar)
{
    QSize hint = calendar->sizeHint();
    // Qt sizes the columns to the widest weekday name with a thin margin, and
    // the view's frame and grid take a few pixels more, so the first name gets
    // cut short ("M...") with some fonts. Leave every column room to spare.
    const QFontMetrics fm(calendar->font());
    int widest = 0;
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d) {
        widest = qMax(widest, fm.horizontalAdvance(calendar->locale().dayName(d, QLocale::ShortFormat)));
        widest = qMax(widest, fm.horizontalAdvance(calendar->locale().standaloneDayName(d, QLocale::ShortFormat)));
    }
    widest = qMax(widest, fm.horizontalAdvance(QStringLiteral("00")));
    const int columns = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 7 : 8;
    const int needed = columns * (widest + fm.averageCharWidth() + 8) + 4;
    hint.setWidth(qMax(hint.width(), needed));
    return hint;
}

double ApplyAppearanceWithin(const QList<QCalendarWidget*>& calendars, const CalendarAppearance& look,
                             const std::function<QSize()>& layOut, const QSize& room)
{
    CalendarAppearance shown = look;
    for (int attempt = 0;; ++attempt) {
        for (QCalendarWidget* calendar : calendars)
            ApplyCalendarAppearance(calendar, shown);
        const QSize size = layOut();
        if ((size.width() <= room.width() && size.height() <= room.height()) || shown.FontSize <= 1.0
            || attempt == 8)
            return shown.FontSize;
        // Text and cells grow about linearly with the font; a point less each
        // round covers what does not.
        const double ratio = std::min(double(room.width()) / size.width(), double(room.height()) / size.height());
        shown.FontSize = std::max(1.0, std::min(shown.FontSize - 1.0, std::floor(shown.FontSize * ratio)));
    }
}

QSize WindowRoom(const QWidget* window)
{
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(1024, 768);
    // The frame is known only once shown; allow for a usual one before.
    QSize frame(16, 40);
    if (window && window->isVisible() && window->frameGeometry().size() != window->size())
        frame = window->frameGeometry().size() - window->size();
    return screen->availableGeometry().size() - frame;
}
