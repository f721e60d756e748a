/*
 * Turns the desktop's locale and the user's saved choice into the patterns and texts for times,
 * dates and the tray. load() reads the choice and setCurrent() stores the result in one object for
 * the whole process, which current() hands out. The text methods test the clock choice first where
 * it matters, then the US forms, and otherwise derive their answer from the locale's own patterns.
 */
#include "LocaleFormats.h"

#include "SettingsStore.h"
#include "TimeText.h"

#include <QRegularExpression>

namespace {

LocaleFormats& currentFormats()
{
    // Until setCurrent() is called, this holds the system locale with the default choice.
    static LocaleFormats formats;
    return formats;
}

bool isUsLocale(const QLocale& l)
{
    return l.language() == QLocale::C
        || (l.language() == QLocale::English && l.territory() == QLocale::UnitedStates);
}

// The weekday codes the shipped pictures hold, Sunday first.
const char* const EnglishDays[7] = {"Su", "M", "Tu", "W", "Th", "F", "Sa"};

} // namespace

LocaleFormats::LocaleFormats(const QLocale& desktop)
    : LocaleFormats(desktop, Choice())
{
}

// The desktop locale is kept beside the one in use, so withChoice() can return from US formats to
// it. Under a C desktop with System formats, m_us is true although m_locale stays C.
LocaleFormats::LocaleFormats(const QLocale& desktop, Choice choice)
    : m_desktop(desktop)
    , m_locale(choice.formats == Formats::US ? QLocale(QLocale::English, QLocale::UnitedStates) : desktop)
    , m_choice(choice)
    , m_us(choice.formats == Formats::US || isUsLocale(desktop))
{
}

const LocaleFormats& LocaleFormats::current()
{
    return currentFormats();
}

void LocaleFormats::setCurrent(const LocaleFormats& formats)
{
    // Assigned in place: a reference obtained earlier from current() shows the new formats too.
    currentFormats() = formats;
    QLocale::setDefault(formats.locale());
}

LocaleFormats::Choice LocaleFormats::readChoice(const SettingsStore& store)
{
    // Missing or unknown values leave the defaults, System formats and the locale's clock.
    Choice c;
    const QString section = QLatin1String(Section);
    if (store.read(section, QLatin1String(FormatsKey), QString()).compare(QLatin1String("US"), Qt::CaseInsensitive) == 0)
        c.formats = Formats::US;
    const QString clock = store.read(section, QLatin1String(ClockKey), QString());
    if (clock.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        c.clock = Clock::Hours24;
    else if (clock.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        c.clock = Clock::Hours12;
    return c;
}

void LocaleFormats::writeChoice(SettingsStore& store, const Choice& choice)
{
    const QString section = QLatin1String(Section);
    store.write(section, QLatin1String(FormatsKey),
                choice.formats == Formats::US ? QStringLiteral("US") : QStringLiteral("System"));
    // The locale's own clock is the key's absence; the store keeps no removal,
    // so it is written as an empty value, which reads as missing.
    const QString clock = choice.clock == Clock::Hours24   ? QStringLiteral("True")
                        : choice.clock == Clock::Hours12 ? QStringLiteral("False")
                                                         : QString();
    // The empty value is written only over an existing key, so a store that never had a clock
    // setting does not gain one.
    if (!clock.isEmpty() || store.contains(section, QLatin1String(ClockKey)))
        store.write(section, QLatin1String(ClockKey), clock);
}

void LocaleFormats::load(const SettingsStore& store)
{
    // Takes QLocale::system() rather than a default QLocale, because setCurrent() changes that
    // default.
    setCurrent(LocaleFormats(QLocale::system(), readChoice(store)));
}

bool LocaleFormats::useSystemLanguage()
{
    // Asks for the choice, not usForms(): an en_US desktop left on System still answers true.
    return current().choice().formats == Formats::System;
}

bool LocaleFormats::uses24HourClock() const
{
    switch (m_choice.clock) {
    case Clock::Hours24:
        return true;
    case Clock::Hours12:
        return false;
    case Clock::Locale:
        break;
    }
    // An explicit clock has been dealt with above, so a user of US formats can still have 24
    // hours.
    if (m_us)
        return false;
    // A 12-hour pattern carries an AM/PM mark, as in "h:mm AP"; "HH:mm" has no letter a.
    const QString f = m_locale.timeFormat(QLocale::ShortFormat);
    return !f.contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

QString LocaleFormats::timeText(const QTime& t) const
{
    if (m_choice.clock == Clock::Hours24)
        return m_locale.toString(t, QStringLiteral("HH:mm"));
    if (m_us || m_choice.clock == Clock::Hours12)
        return TimeText::hhmmAmPm(t, m_locale);
    return m_locale.toString(t, m_locale.timeFormat(QLocale::ShortFormat));
}

QString LocaleFormats::timeEditFormat() const
{
    // The cases and their order match timeText(), so a field shows a time by the same clock as the
    // lists.
    if (m_choice.clock == Clock::Hours24)
        return QStringLiteral("HH:mm");
    if (m_us || m_choice.clock == Clock::Hours12)
        return QStringLiteral("h:mm AP");
    return m_locale.timeFormat(QLocale::ShortFormat);
}

QList<int> LocaleFormats::weekOrder() const
{
    // Qt counts Monday 1 ... Sunday 7; the records count Sunday 0 ... Saturday 6.
    const int first = m_us ? 0 : int(m_locale.firstDayOfWeek()) % 7;
    // A week starting on Monday gives 1 2 3 4 5 6 0. Sunday, 7 in Qt, has become 0 by the
    // remainder.
    QList<int> order;
    for (int i = 0; i < 7; ++i)
        order << (first + i) % 7;
    return order;
}

QString LocaleFormats::longDate(const QDate& d) const
{
    return m_locale.toString(d, QLocale::LongFormat);
}

QString LocaleFormats::monthDayEditFormat(bool shortMonth) const
{
    if (m_us)
        return shortMonth ? QStringLiteral("MMM d") : QStringLiteral("MMMM d");
    // The long date without its weekday and year, and the separators left
    // at the ends by them: "dddd, d. MMMM yyyy" gives "d. MMMM",
    // "yyyy年M月d日dddd" gives "M月d日".
    QString f = m_locale.dateFormat(QLocale::LongFormat);
    // A year's own mark goes with it ("yyyy年").
    static const QRegularExpression weekdayAndYear(QStringLiteral("d{3,}|y+[^dMy\\s,./'-]*"));
    // Three or more d's are a weekday, while "d" and "dd" are the day and must stay. "dddd, MMMM
    // d, yyyy" becomes ", MMMM d, " here, and "MMMM d" once the ends are trimmed.
    f.remove(weekdayAndYear);
    // A dot is trimmed at the start but not at the end, where it belongs to the day: "yyyy. MMMM
    // d., dddd" ends up as "MMMM d.".
    static const QRegularExpression edges(QStringLiteral("^[\\s,./-]+|[\\s,/-]+$"));
    f.remove(edges);
    // A pattern left without a day or a month could not edit both, so the US order stands in.
    if (!f.contains(QLatin1Char('d')) || !f.contains(QLatin1Char('M')))
        return shortMonth ? QStringLiteral("MMM d") : QStringLiteral("MMMM d");
    if (shortMonth)
        f.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    return f;
}

LocaleFormats::TrayTexts LocaleFormats::trayTexts(const QDate& d) const
{
    TrayTexts t;
    // Qt's Sunday, 7, becomes 0, the first entry of EnglishDays.
    const int weekday = d.dayOfWeek() % 7;
    // Other English locales share these weekday codes, but their day and month still follow their
    // own order below.
    if (m_us || m_locale.language() == QLocale::English) {
        t.weekday = QLatin1String(EnglishDays[weekday]);
    } else {
        t.weekday = m_locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
        // "Do." reads as "Do" in German; a longer abbreviation keeps its dot.
        if (t.weekday.endsWith(QLatin1Char('.')) && t.weekday.size() <= 3)
            t.weekday.chop(1);
    }
    const QString month = QString::number(d.month());
    const QString day = QString::number(d.day());
    // 17 December gives "12/" and "17", with dayFirst left false.
    if (m_us) {
        t.first = month + QLatin1Char('/');
        t.second = day;
        return t;
    }
    const QString f = m_locale.dateFormat(QLocale::ShortFormat);
    const qsizetype dayAt = f.indexOf(QLatin1Char('d'));
    const qsizetype monthAt = f.indexOf(QLatin1Char('M'));
    // The order is read from where the letters stand in the short pattern. "dd.MM.yyyy" is day
    // first with dots and gives "17." and "12."; "dd/MM/yyyy" gives "17" and "12".
    t.dayFirst = dayAt >= 0 && monthAt >= 0 && dayAt < monthAt;
    // Numbers written as ordinals ("17.", "12.") keep their dot; other
    // separators stay out, but for the slash that the month-first pictures
    // carry.
    const bool dots = f.contains(QLatin1String("d.")) && f.contains(QLatin1String("M."));
    if (dots) {
        t.first = (t.dayFirst ? day : month) + QLatin1Char('.');
        t.second = (t.dayFirst ? month : day) + QLatin1Char('.');
    } else if (t.dayFirst) {
        t.first = day;
        t.second = month;
    } else {
        // Steps past the whole run of M's to see the separator after it: "yyyy/MM/dd" gives "12/"
        // and "17", "yyyy-MM-dd" gives "12" and "17".
        qsizetype after = monthAt;
        while (after < f.size() && f.at(after) == QLatin1Char('M'))
            ++after;
        const bool slash = after < f.size() && f.at(after) == QLatin1Char('/');
        t.first = slash ? month + QLatin1Char('/') : month;
        t.second = day;
    }
    return t;
}

QString LocaleFormats::trayTip(const QDate& d, const QString& hint) const
{
    if (m_us)
        return hint;
    return longDate(d) + QLatin1Char('\n') + hint;
}
