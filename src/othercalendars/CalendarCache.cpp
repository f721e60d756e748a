/*
 * Keeps copies of calendars as JSON files, one per address, named after a hash of that address.
 * save() and load() mirror each other field by field, so a new field has to be added to both.
 * load() trusts neither the name nor the content: the address stored inside has to match before
 * the caller's copy is filled.
 */
#include "CalendarCache.h"

#include "shared/SafeWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

const char* kindName(CalendarKind kind)
{
    switch (kind) {
    case CalendarKind::File:
        return "file";
    case CalendarKind::CalDav:
        return "caldav";
    case CalendarKind::Feed:
        break;
    }
    return "feed";
}

// The reverse of kindName(); an unknown or missing name reads as a feed.
CalendarKind kindFrom(const QString& name)
{
    if (name == QLatin1String("file"))
        return CalendarKind::File;
    if (name == QLatin1String("caldav"))
        return CalendarKind::CalDav;
    return CalendarKind::Feed;
}

// JSON has no byte strings, so the bytes are stored as UTF-8 text. Valid UTF-8 comes back from
// fromArray() unchanged.
QJsonArray textArray(const QList<QByteArray>& list)
{
    QJsonArray a;
    for (const QByteArray& b : list)
        a.append(QString::fromUtf8(b));
    return a;
}

QList<QByteArray> fromArray(const QJsonValue& v)
{
    QList<QByteArray> list;
    for (const QJsonValue& x : v.toArray())
        list.append(x.toString().toUtf8());
    return list;
}

} // namespace

QString CalendarCache::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/TavrinCal/calendars");
}

// The hash turns an address of whatever length and characters into 40 hex digits, which are valid
// in a file name.
QString CalendarCache::pathFor(const QString& url)
{
    const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder() + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".json");
}

bool CalendarCache::save(const QString& path, const CachedCalendar& copy, QString* error)
{
    QJsonObject o;
    o.insert(QStringLiteral("url"), copy.url);
    o.insert(QStringLiteral("kind"), QLatin1String(kindName(copy.kind)));
    o.insert(QStringLiteral("fetched"), copy.fetched.toUTC().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("etag"), QString::fromLatin1(copy.etag));
    o.insert(QStringLiteral("ctag"), copy.ctag);
    o.insert(QStringLiteral("name"), copy.name);
    o.insert(QStringLiteral("documents"), textArray(copy.documents));
    o.insert(QStringLiteral("hrefs"), textArray(copy.hrefs));
    o.insert(QStringLiteral("etags"), textArray(copy.etags));
    // The folder has to exist before the write, and on the first save it may not.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("its folder could not be created");
        return false;
    }
    return writeFileAtomically(path, QJsonDocument(o).toJson(QJsonDocument::Compact), error);
}

bool CalendarCache::load(const QString& path, const QString& url, CachedCalendar& copy)
{
    if (!isRegularOrMissing(path))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Damaged JSON yields an empty object, whose address is empty and so differs from a real one.
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    if (o.value(QStringLiteral("url")).toString() != url)
        return false;
    CachedCalendar c;
    c.url = url;
    c.kind = kindFrom(o.value(QStringLiteral("kind")).toString());
    c.fetched = QDateTime::fromString(o.value(QStringLiteral("fetched")).toString(), Qt::ISODateWithMs);
    // A copy without a valid time would count as empty by isEmpty(), so it is refused here.
    if (!c.fetched.isValid())
        return false;
    c.etag = o.value(QStringLiteral("etag")).toString().toLatin1();
    c.ctag = o.value(QStringLiteral("ctag")).toString();
    c.name = o.value(QStringLiteral("name")).toString();
    c.documents = fromArray(o.value(QStringLiteral("documents")));
    c.hrefs = fromArray(o.value(QStringLiteral("hrefs")));
    c.etags = fromArray(o.value(QStringLiteral("etags")));
    // Assigned last, so that a failed load leaves the caller's copy as it was.
    copy = c;
    return true;
}

void CalendarCache::remove(const QString& url)
{
    QFile::remove(pathFor(url));
}
