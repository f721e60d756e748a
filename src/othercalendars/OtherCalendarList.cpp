/*
 * Reads and writes the list of other calendars in the settings and works out from an address what
 * kind of calendar it is and where to fetch it. Loading mends what it can, with defaults for a
 * missing name, colour, reminder flag or interval, and drops entries without an address. Saving
 * rewrites the whole section and numbers the entries from 1 again, so gaps do not survive a load
 * and save.
 */
#include "OtherCalendarList.h"

#include "platform/SettingsStore.h"

#include <QFileInfo>

namespace {

QString key(int n, const char* name)
{
    return QStringLiteral("%1/%2").arg(n).arg(QLatin1String(name));
}

// Accepts "True" and "False" in either case as well as -1 and 0; a missing or unknown value gives
// the fallback.
bool isTrue(const QString& text, bool fallback)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-1"))
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        return false;
    return fallback;
}

} // namespace

CalendarKind calendarKindOf(const QString& url)
{
    const QUrl u(url);
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("webcal") || scheme == QLatin1String("webcals"))
        return CalendarKind::Feed;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return u.path().endsWith(QLatin1String(".ics"), Qt::CaseInsensitive) ? CalendarKind::Feed
                                                                             : CalendarKind::CalDav;
    return CalendarKind::File;
}

bool defaultReminders(CalendarKind kind)
{
    return kind == CalendarKind::CalDav;
}

QUrl OtherCalendarEntry::fetchUrl() const
{
    QUrl u(url);
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("webcal") || scheme == QLatin1String("webcals")) {
        u.setScheme(QStringLiteral("https"));
        return u;
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file"))
        return u;
    // A plain path (a single letter scheme would be a drive, not on this system).
    return QUrl::fromLocalFile(QFileInfo(url).absoluteFilePath());
}

QColor OtherCalendarList::paletteColor(int n)
{
    static const QColor colors[] = {QColor(0x1f, 0x77, 0xb4), QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
                                    QColor(0x94, 0x67, 0xbd), QColor(0xff, 0x7f, 0x0e), QColor(0x17, 0xbe, 0xcf),
                                    QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2)};
    const int size = int(sizeof colors / sizeof colors[0]);
    // In C++ the remainder keeps the sign of n, so the size is added before a second remainder:
    // with 8 colours, -1 gives 7 and 9 gives 1.
    return colors[((n % size) + size) % size];
}

QVector<OtherCalendarEntry> OtherCalendarList::load(const SettingsStore& settings)
{
    const QString section = QLatin1String(Section);
    bool ok = false;
    const int size = settings.read(section, QStringLiteral("size"), QStringLiteral("0")).toInt(&ok);
    QVector<OtherCalendarEntry> entries;
    if (!ok || size <= 0)
        return entries;
    // A hand-edited size cannot make the program read forever.
    for (int n = 1; n <= qMin(size, 1000); ++n) {
        OtherCalendarEntry e;
        e.url = settings.read(section, key(n, "Url"), {}).trimmed();
        if (e.url.isEmpty())
            continue;
        e.name = settings.read(section, key(n, "Name"), {});
        if (e.name.isEmpty())
            e.name = QUrl(e.url).fileName().isEmpty() ? e.url : QUrl(e.url).fileName();
        e.color = QColor(settings.read(section, key(n, "Color"), {}));
        // Counts the entries kept so far, not n, so skipped entries use up no colour.
        if (!e.color.isValid())
            e.color = paletteColor(int(entries.size()));
        // The default depends on the kind, which is why the address must be read before this.
        e.reminders = isTrue(settings.read(section, key(n, "Reminders"), {}), defaultReminders(calendarKindOf(e.url)));
        const int minutes = settings.read(section, key(n, "RefreshMinutes"), {}).toInt(&ok);
        // A missing or non-numeric value leaves ok false and so gets the default, as do 0 and
        // negative numbers.
        e.refreshMinutes = ok && minutes >= 1 ? minutes : DefaultRefreshMinutes;
        entries.append(e);
    }
    return entries;
}

bool OtherCalendarList::save(SettingsStore& settings, const QVector<OtherCalendarEntry>& entries)
{
    const QString section = QLatin1String(Section);
    // Without this, a list shrunk from 3 entries to 2 would leave the old 3/Url and its fellows
    // behind.
    settings.removeSection(section);
    settings.write(section, QStringLiteral("size"), QString::number(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        const OtherCalendarEntry& e = entries[i];
        const int n = i + 1;
        settings.write(section, key(n, "Url"), e.url);
        settings.write(section, key(n, "Name"), e.name);
        settings.write(section, key(n, "Color"), e.color.name());
        settings.write(section, key(n, "Reminders"), e.reminders ? QStringLiteral("True") : QStringLiteral("False"));
        settings.write(section, key(n, "RefreshMinutes"), QString::number(e.refreshMinutes));
    }
    return settings.sync();
}
