#pragma once

#include "othercalendars/CalendarCredentials.h"
#include "othercalendars/CalendarItems.h"
#include "sync/SyncJournal.h"

#include <QColor>
#include <QMap>
#include <memory>

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <QUrl>

class AppState;
struct ExpandedCalendar;
class SettingsStore;
class HttpExchange;
class NetworkSession;
struct HttpAnswer;

// The program's own events and daily alarms kept the same as one CalDAV
// collection, both ways. A pass sends what changed here (queued in the
// journal until the server answers), then fetches what changed there by the
// collection's sync token, and saves the tables. Runs on the UI thread; the
// network work is asynchronous.
class EventSync : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxEvents = 32767;
    static constexpr int MaxAlarms = 100;
    static constexpr int ParallelRequests = 4;

    struct Status
    {
        QDateTime lastSync;  // last pass that ended well
        QString errorText;   // "" when the last pass ended well
        int requests = 0;    // sent by the last pass
        int uploaded = 0, deleted = 0, fetched = 0, conflicts = 0;
        int overLimit = 0;   // server records that do not fit in the tables (all known)
        int foreign = 0;     // server items the tables cannot hold (all known)
    };

    // The setting: [Sync] Collection=<address of the collection>; none = off.
    static constexpr const char* Section = "Sync";
    static QUrl configuredCollection(const SettingsStore& settings);
    static bool saveConfiguredCollection(SettingsStore& settings, const QUrl& collection);
    // One line for the user about the last pass.
    QString statusText() const;

    // The session is asked for at the first request, so a program that does
    // not sync never loads the network.
    using NetworkSource = std::function<NetworkSession&()>;
    EventSync(AppState& state, NetworkSource network, QObject* parent = nullptr);
    ~EventSync() override;

    // Sets the collection (its address ends with "/"). Another collection than
    // the journal's starts afresh: every record is new to it.
    void setCollection(const QUrl& collection, const Credentials& credentials = {});
    QUrl collection() const { return m_collection; }
    // Stops syncing; both sides stay as they are.
    void turnOff();

    QString journalPath() const;
    // Whether the tables may change now (no editor holds a slot of them);
    // when not, a pass waits until they may.
    void setTablesFree(std::function<bool()> free) { m_tablesFree = std::move(free); }
    // A pass shortly after each save of the data files (off until asked).
    void followSaves(bool on) { m_followSaves = on; }
    // A pass every `minutes`.
    void setRefreshMinutes(int minutes);
    // Starts a pass; during one, another is run after it.
    void syncNow();
    bool busy() const { return m_busy; }
    const Status& status() const { return m_status; }
    const SyncJournal& journal() const { return m_journal; }
    // Items of the collection the tables cannot hold, as their text.
    QVector<QByteArray> foreignItems() const;
    // Those items shown read-only beside the own ones, as another calendar's.
    void setForeignLook(const QString& calendarName, const QColor& color);
    QVector<OtherOccurrence> foreignOccurrencesOn(const QDate& day) const;
    QMap<QDate, QVector<QColor>> foreignMarkedDays(const QDate& from, const QDate& to) const;

signals:
    void tablesChanged();        // records came from the server and the files were saved
    void foreignItemsChanged();
    void finished(bool ok);      // a pass ended
    void failed(const QString& errorText); // a new error (not repeated until a pass works)

private:
    struct Fetched
    {
        QString href;
        QByteArray etag;
        QByteArray text;
    };

    void beginPass();
    bool loadJournal();
    bool saveJournal();
    void replanLocalChanges();
    void planAndUpload();
    void startUploads();
    void pumpUploads();
    void upload(int index);
    void onUploaded(int index, const HttpAnswer& answer, bool wasNew);
    void onDeleted(int index, const HttpAnswer& answer);
    void fetchForConflict(int index);
    void resolveConflict(int index, const HttpAnswer& answer);
    void uploadsDone();
    void askChanges();
    void onChanges(const HttpAnswer& answer);
    void fetchNext();
    void applyServerChanges();
    void endPass(const QString& error);

    HttpExchange* send(const QByteArray& method, const QString& href, const QByteArray& body,
                       const QList<QPair<QByteArray, QByteArray>>& headers,
                       std::function<void(const HttpAnswer&)> done);
    QString hrefFor(const QByteArray& uid) const;
    QDateTime savedAt(SyncRecord::Kind kind) const;
    QDateTime changeTime(const SyncEntry& entry) const;
    SyncRecord normalized(const SyncRecord& record) const;
    void planLocal(SyncEntry& entry, SyncEntry::Local what, const SyncRecord& record, const SyncRecord& previous = {});
    int tableCount(const QByteArray& key);
    bool applyLocalChanges(QString* error);
    int freeRoom(SyncRecord::Kind kind) const;
    void failPass(const QString& error);

    void onDataFileSaved();
    const ExpandedCalendar& foreignExpanded() const;

    AppState& m_state;
    std::function<bool()> m_tablesFree;
    QTimer* m_soon = nullptr;     // a pass shortly after a save, bursts taken together
    QTimer* m_refresh = nullptr;
    bool m_followSaves = false;
    QString m_foreignName;
    QColor m_foreignColor;
    mutable std::shared_ptr<ExpandedCalendar> m_foreign; // null: to expand again
    mutable QDate m_foreignDay;                          // the day it was expanded around
    QByteArray m_foreignDigest;                          // of the texts expanded
    int m_generation = 0;
    bool m_applying = false;      // the pass's own saves are no change to send
    NetworkSource m_network;
    QUrl m_collection;
    Credentials m_credentials;
    SyncJournal m_journal;
    bool m_journalLoaded = false;
    Status m_status;
    bool m_busy = false;
    bool m_again = false;
    bool m_failing = false; // the last pass failed: its error was told
    QString m_passError;

    QVector<int> m_uploadQueue;
    int m_inFlight = 0;
    int m_sinceSave = 0;
    QVector<QPointer<HttpExchange>> m_exchanges;

    bool m_fullListing = false;
    bool m_adopting = false; // the first listing, before any upload
    bool m_retriedToken = false;
    QByteArray m_newToken;
    QStringList m_toFetch;
    QSet<QString> m_listed;
    QStringList m_removed;
    QVector<Fetched> m_fetched;

    QHash<QByteArray, int> m_virtualCounts; // equal records in the tables, planned changes included
    bool m_countsValid = false;
    int m_localSeq = 0;
};
