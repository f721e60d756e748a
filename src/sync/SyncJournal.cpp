/*
 * Keeps the state of the sync between runs as one compact JSON object: the collection's address,
 * its token and an entry for each item. Records are stored as arrays whose fields are known by
 * position, and the same form serves as the lookup key of a record. Saving leaves out fields at
 * their resting value, and loading fills the gaps with defaults, so both functions must change
 * together. The searches at the end find an entry by its UID or its address.
 */
#include "SyncJournal.h"

#include "shared/SafeWrite.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The first element tells the kind, the rest follow in a fixed order that recordOf reads by index.
// Moving a field would misread journals already on disk.
QJsonArray recordJson(const SyncRecord& r)
{
    if (r.kind == SyncRecord::Kind::Event)
        return {QStringLiteral("E"), r.event.EventDate, r.event.EventTime, r.event.Description,
                int(r.event.AlarmEnabled), r.event.SoundFile};
    QString days;
    // Only -1 counts as a set day. Monday and Wednesday alone give "0101000".
    for (qint16 d : r.alarm.WeekDays)
        days += d == -1 ? u'1' : u'0';
    return {QStringLiteral("A"), int(r.alarm.Enabled), r.alarm.TimeOfDay, days, r.alarm.Message, r.alarm.SoundFile};
}

SyncRecord recordOf(const QJsonArray& a)
{
    SyncRecord r;
    // Anything but "E" is read as an alarm. Elements missing at the end read as 0 or empty text.
    if (a.at(0).toString() == QLatin1String("E")) {
        r.kind = SyncRecord::Kind::Event;
        r.event.EventDate = a.at(1).toDouble();
        r.event.EventTime = a.at(2).toDouble();
        r.event.Description = a.at(3).toString();
        r.event.AlarmEnabled = qint16(a.at(4).toInt());
        r.event.SoundFile = a.at(5).toString();
    } else {
        r.kind = SyncRecord::Kind::Alarm;
        r.alarm.Enabled = qint16(a.at(1).toInt());
        r.alarm.TimeOfDay = a.at(2).toDouble();
        const QString days = a.at(3).toString();
        for (int d = 0; d < 7; ++d)
            r.alarm.WeekDays[d] = d < days.size() && days.at(d) == u'1' ? -1 : 0;
        r.alarm.Message = a.at(4).toString();
        r.alarm.SoundFile = a.at(5).toString();
    }
    return r;
}

} // namespace

// Two records with the same stored fields give the same bytes, so the result can be counted or
// looked up in a hash. The key follows the array layout and changes with it.
QByteArray recordKey(const SyncRecord& record)
{
    return QJsonDocument(recordJson(record)).toJson(QJsonDocument::Compact);
}

// The journal is emptied first, so after a failure nothing of the former state remains. A missing
// file is a success with an empty journal, as on the first run. On failure the reason is written
// through error, which must not be null.
bool SyncJournal::load(const QString& path, QString* error)
{
    *this = {};
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (!doc.isObject()) {
        *error = parse.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    collection = QUrl(root.value("collection").toString());
    syncToken = root.value("token").toString().toUtf8();
    for (const QJsonValue& v : root.value("items").toArray()) {
        const QJsonObject o = v.toObject();
        SyncEntry e;
        e.uid = o.value("uid").toString().toUtf8();
        e.href = o.value("href").toString();
        e.etag = o.value("etag").toString().toUtf8();
        e.foreign = o.value("foreign").toBool();
        e.overLimit = o.value("overLimit").toBool();
        e.conflictCopy = o.value("conflictCopy").toBool();
        // Foreign entries are saved without a record, so theirs stays at its default.
        if (o.contains("record"))
            e.record = recordOf(o.value("record").toArray());
        // The states are stored as plain numbers, so the enum values must keep theirs. Saving
        // omits None and a missing number reads as 0, which agree only while None is 0; the same
        // holds for the local state below.
        e.up = SyncEntry::Up(o.value("up").toInt());
        for (const QJsonValue& r : o.value("sent").toArray())
            e.sent.append(recordOf(r.toArray()));
        if (o.contains("changedAt"))
            e.changedAt = QDateTime::fromString(o.value("changedAt").toString(), Qt::ISODateWithMs);
        e.local = SyncEntry::Local(o.value("local").toInt());
        if (o.contains("previous"))
            e.previous = recordOf(o.value("previous").toArray());
        e.countBefore = o.value("countBefore").toInt();
        e.localSeq = o.value("seq").toInt();
        e.gone = o.value("gone").toBool();
        e.foreignText = o.value("text").toString().toUtf8();
        entries.append(e);
    }
    return true;
}

bool SyncJournal::save(const QString& path, QString* error) const
{
    QJsonArray items;
    for (const SyncEntry& e : entries) {
        QJsonObject o{{"uid", QString::fromUtf8(e.uid)}, {"href", e.href}, {"etag", QString::fromUtf8(e.etag)}};
        // A foreign item keeps its full server text, since no record can stand for it.
        if (e.foreign) {
            o.insert("foreign", true);
            o.insert("text", QString::fromUtf8(e.foreignText));
        } else {
            o.insert("record", recordJson(e.record));
        }
        if (e.overLimit)
            o.insert("overLimit", true);
        if (e.conflictCopy)
            o.insert("conflictCopy", true);
        if (e.gone)
            o.insert("gone", true);
        if (e.up != SyncEntry::Up::None)
            o.insert("up", int(e.up));
        // Written in UTC with milliseconds, so the same instant comes back even if the machine's
        // time zone has changed.
        if (e.changedAt.isValid())
            o.insert("changedAt", e.changedAt.toUTC().toString(Qt::ISODateWithMs));
        if (!e.sent.isEmpty()) {
            QJsonArray sent;
            for (const SyncRecord& r : e.sent)
                sent.append(recordJson(r));
            o.insert("sent", sent);
        }
        // The count and sequence number belong to a planned table change and are dropped once none
        // is pending; they then load as 0. The previous record is needed only for a replacement.
        if (e.local != SyncEntry::Local::None) {
            o.insert("local", int(e.local));
            o.insert("countBefore", e.countBefore);
            o.insert("seq", e.localSeq);
            if (e.local == SyncEntry::Local::Replace)
                o.insert("previous", recordJson(e.previous));
        }
        items.append(o);
    }
    const QJsonObject root{{"collection", collection.toString()}, {"token", QString::fromUtf8(syncToken)},
                           {"items", items}};
    return writeFileAtomically(path, QJsonDocument(root).toJson(QJsonDocument::Compact), error);
}

// Walks the entries in order and returns the first match, or -1. The index holds only until
// entries are removed or reordered.
int SyncJournal::indexOfUid(const QByteArray& uid) const
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].uid == uid)
            return i;
    return -1;
}

// The address is compared as exact text, so callers must pass it in the form in which it was
// stored.
int SyncJournal::indexOfHref(const QString& href) const
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].href == href)
            return i;
    return -1;
}
