/*
 * Builds the program's time and date texts and one numeric date key. The padded forms are put
 * together digit by digit, so the locale supplies only their AM or PM text; long and short dates
 * and the clock text take their layout from QLocale.
 */
#include "TimeText.h"

namespace TimeText {

QString hhmmAmPm(const QTime& t, const QLocale& locale)
{
    // Hours 0 and 12 both leave remainder 0 and show as 12: 00:05 gives 12:05 with the AM text,
    // 13:00 gives 01:00 with the PM text.
    int h12 = t.hour() % 12;
    if (h12 == 0)
        h12 = 12;
    const QString designator = t.hour() < 12 ? locale.amText() : locale.pmText();
    return QStringLiteral("%1:%2 %3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(designator);
}

QString mediumTime(const QTime& t, const QLocale& locale)
{
    return hhmmAmPm(t, locale);
}

QString hhmm(const QTime& t)
{
    return QStringLiteral("%1%2")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

int mddKey(const QDate& d)
{
    return d.month() * 100 + d.day();
}

QString longDate(const QDate& d, const QLocale& locale)
{
    return locale.toString(d, QLocale::LongFormat);
}

QString shortDate(const QDate& d, const QLocale& locale)
{
    return locale.toString(d, QLocale::ShortFormat);
}

QString systemTime(const QTime& t, const QLocale& locale)
{
    // Drop the time-zone fields ("t", "tt", ...) outside quoted literals.
    const QString fmt = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : fmt) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    // A dropped zone field leaves its blank behind: "HH:mm:ss t" becomes "HH:mm:ss " and is
    // trimmed here.
    return locale.toString(t, out.simplified());
}

} // namespace TimeText
