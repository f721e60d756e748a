#pragma once

#include "sync/SyncItem.h"

#include <QByteArray>
#include <QString>
#include <QDateTime>
#include <QUrl>
#include <QVector>

// What the program knows of each synced item: its UID, address, ETag and the
// record as the local tables hold it, with the work still to do. The file is
// written ahead of every step, so that a step cut short by a kill is done
// again at the next start, and done again harmlessly: uploads go by UID and
// ETag, and local changes carry the count of equal records they expect.
struct SyncEntry
{
    enum class Up { None, Put, Delete };
    enum class Local { None, Add, Remove, Replace };

    QByteArray uid;
    QString href;          // path on the server; "" until first uploaded
    QByteArray etag;       // "" when not known
    bool foreign = false;  // an item the tables cannot hold: left on the server
    bool overLimit = false; // a record that did not fit in the tables: left on the server
    bool conflictCopy = false; // a copy made of a conflict; its text says so
    SyncRecord record;     // as the tables hold it (not for foreign/over-limit items)
    Up up = Up::None;
    // What this side has sent since the server last confirmed an upload: a
    // kill may have cut the answer off, so finding one of these there is no
    // conflict.
    QVector<SyncRecord> sent;
    // When this side last changed the record: the save that did it, as found
    // by the pass after it. A later save of other records leaves it, so a
    // conflict weighs this edit, not the file's last write.
    QDateTime changedAt;

    // A change of the tables decided but perhaps not saved yet.
    Local local = Local::None;
    SyncRecord previous;   // Replace: the record it replaces
    int countBefore = 0;   // records equal to the one added/removed (Replace: the previous) before the change
    int localSeq = 0;      // local changes are made in the order they were decided
    bool gone = false;     // deleted on both sides: dropped once the tables are saved

    QByteArray foreignText; // the item's text, to show it read-only
};

// A key equal for equal records.
QByteArray recordKey(const SyncRecord& record);

struct SyncJournal
{
    static constexpr const char* FileName = "Sync.json";

    QUrl collection;
    QByteArray syncToken;
    QVector<SyncEntry> entries;

    // A missing file is an empty journal; a damaged one fails (and is kept).
    bool load(const QString& path, QString* error);
    bool save(const QString& path, QString* error) const;

    int indexOfUid(const QByteArray& uid) const;
    int indexOfHref(const QString& href) const;
};
