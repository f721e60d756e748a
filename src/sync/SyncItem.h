#pragma once

#include "storage/AlarmRecord.h"
#include "storage/EventRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

// One record as it travels to the calendar server, and what came back.
struct SyncRecord
{
    enum class Kind { Event, Alarm };
    Kind kind = Kind::Event;
    EventRecord event;
    AlarmRecord alarm;

    bool operator==(const SyncRecord& o) const
    {
        return kind == o.kind && (kind == Kind::Event ? event == o.event : alarm == o.alarm);
    }
    static SyncRecord of(const EventRecord& e) { return {Kind::Event, e, {}}; }
    static SyncRecord of(const AlarmRecord& a) { return {Kind::Alarm, {}, a}; }
    // The same record with " (conflict copy)" after its text.
    SyncRecord conflictCopy() const;
};

// The iCalendar object for a record: the export's item, the UID given, and
// `changed` as its LAST-MODIFIED (and DTSTAMP).
QByteArray syncObjectText(const SyncRecord& record, const QByteArray& uid, const QDateTime& changed);

struct ServerItem
{
    enum class Use { Record, Foreign, Unreadable };
    Use use = Use::Unreadable;
    QByteArray uid;
    SyncRecord record;         // when use == Record
    QDateTime lastModified;    // invalid when the item has none
};

// Reads an item of the collection. Yearly events and the program's own
// alarms become records; anything else (a weekly meeting, a one-off item)
// is foreign and stays on the server as it is.
ServerItem readServerItem(const QByteArray& text, const QTimeZone& local = QTimeZone::systemTimeZone());
