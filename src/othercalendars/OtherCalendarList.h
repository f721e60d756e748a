#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <QVector>

class SettingsStore;

// How a calendar's address is read. A file is a local .ics file; a feed is
// one .ics document fetched whole over http(s)/webcal; a CalDAV calendar is a
// collection on a server, fetched item by item with its change tag.
enum class CalendarKind { File, Feed, CalDav };

// One "other calendar" as kept in the settings, under [Calendars] in QSettings'
// array form: size, then N\Url, N\Name, N\Color, N\Reminders, N\RefreshMinutes
// (N from 1). The password is never here: a user name may ride in the address
// (https://user@host/...), the password lives in the secret store.
struct OtherCalendarEntry
{
    QString url;             // a local path, file:, http(s):, webcal: or a CalDAV collection
    QString name;            // shown in the lists and the alarm window
    QColor color;            // the day marks; stored as "#rrggbb"
    bool reminders = false;  // its VALARMs ring; default off for files and feeds, on for CalDAV
    int refreshMinutes = 15; // 1 and up; a local file is also read again as soon as it changes

    // The address to fetch: webcal -> https, a plain path -> file:.
    QUrl fetchUrl() const;

    bool operator==(const OtherCalendarEntry&) const = default;
};

// What the address says of its kind, without asking the network: a path or
// file: is a File, webcal: or an http(s) path ending in ".ics" a Feed, any
// other http(s) address CalDav. The first refresh asks the server
// (PROPFIND, depth 0) and falls back to a feed when it is no calendar
// collection; CalendarStatus::kind then says what it is.
CalendarKind calendarKindOf(const QString& url);
// Reminders' default for a calendar of this kind.
bool defaultReminders(CalendarKind kind);

class OtherCalendarList
{
public:
    static constexpr const char* Section = "Calendars";
    static constexpr int DefaultRefreshMinutes = 15;

    // Entries with an empty Url are skipped; a missing or broken colour gets
    // one from a fixed palette, RefreshMinutes below 1 the default.
    static QVector<OtherCalendarEntry> load(const SettingsStore& settings);
    // Replaces the whole group (entries past the new size are removed) and
    // syncs; false when the file could not be written.
    static bool save(SettingsStore& settings, const QVector<OtherCalendarEntry>& entries);
    // The n-th colour of the palette new calendars are given.
    static QColor paletteColor(int n);
};
