#pragma once

#include "othercalendars/OtherCalendarList.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The copy of one calendar kept under the XDG cache folder, so that its items
// show at once at start and while offline. Written whole with the safe
// writer; a copy that cannot be read counts as none.
struct CachedCalendar
{
    QString url;            // the entry's address, so a reused file name is noticed
    CalendarKind kind = CalendarKind::Feed;
    QDateTime fetched;      // UTC
    QByteArray etag;        // a feed's ETag
    QString ctag;           // a CalDAV collection's getctag or sync-token
    QString name;
    QList<QByteArray> documents; // a feed or file: one; CalDAV: one per item
    QList<QByteArray> hrefs;     // CalDAV: each item's address
    QList<QByteArray> etags;     // CalDAV: each item's ETag

    bool isEmpty() const { return !fetched.isValid(); }
};

namespace CalendarCache {
// $XDG_CACHE_HOME/TavrinCal/calendars
QString folder();
QString pathFor(const QString& url);
bool save(const QString& path, const CachedCalendar& copy, QString* error);
// False (and `copy` untouched) when missing, unreadable or for another address.
bool load(const QString& path, const QString& url, CachedCalendar& copy);
void remove(const QString& url);
} // namespace CalendarCache
