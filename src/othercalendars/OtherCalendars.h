#pragma once

#include "othercalendars/CalendarCredentials.h"
#include "othercalendars/CalendarItems.h"
#include "othercalendars/CalendarStatus.h"
#include "othercalendars/OtherCalendarList.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QUrl>
#include <QVector>

#include <memory>

class Clock;
class SettingsStore;
class NetworkSession;
class QThreadPool;
class QTimer;
class CalDavDiscovery;
class CalendarSource;

// The program-wide owner of the other calendars: the list from the settings,
// one source per calendar (its fetch, its cached copy, its expanded items),
// refresh scheduling and the queries the windows and the alarm check make.
// Lives on the UI thread; all fetching and parsing happen beside it, and a
// query only reads what the last finished refresh handed over, so it never
// waits. Nothing here touches Events.dat or Alarms.dat.
class OtherCalendars : public QObject
{
    Q_OBJECT
public:
    // Items are expanded this many days back and forward of today.
    static constexpr int WindowDays = 400;
    // At most this many instances of one item are kept.
    static constexpr int MaxOccurrencesPerItem = 1000;

    OtherCalendars(Clock& clock, SettingsStore& settings, QObject* parent = nullptr);
    ~OtherCalendars() override;

    // The program's one network session, also for discovery and sync. The
    // first call loads the network plugin.
    NetworkSession& network();
    CalendarCredentials& credentials() { return m_credentials; }
    SettingsStore& settings() { return m_settings; }

    // Called once the tray icons show: reads the cached copies (beside the UI
    // thread), then refreshes each calendar and keeps refreshing it every
    // RefreshMinutes, after a resume (a wall-clock jump) and when the network
    // comes back. Before start() the queries answer nothing.
    void start();
    bool started() const { return m_started; }
    // Refreshes every calendar (or one) now, whatever its timer says.
    void refreshNow();
    void refreshNow(int index);
    // The program's clock loop saw the wall clock jump (a resume, the time
    // set by hand): refresh everything. The owner also watches for it itself,
    // once a minute.
    void clockJumped();

    // The list as in the settings.
    int count() const { return int(m_entries.size()); }
    const QVector<OtherCalendarEntry>& entries() const { return m_entries; }
    CalendarStatus status(int index) const;
    // Edits write the settings at once (false when they could not be written,
    // the list then stays as it was). A new or changed address refreshes that
    // calendar; removing one deletes its cached copy (not its password).
    bool add(const OtherCalendarEntry& entry);
    bool update(int index, const OtherCalendarEntry& entry);
    bool remove(int index);

    // The calendar at this address shows nothing here (none when empty): it is
    // the collection the own events sync with, whose items show as the own
    // ones and the sync's foreign ones.
    void setExcluded(const QUrl& address);
    QUrl excluded() const { return m_excluded; }

    // Queries, over the calendars that have items. Sorted by start, all-day
    // first, then by calendar index.
    QVector<OtherOccurrence> occurrencesOn(const QDate& day) const;
    // The colours of the calendars with items on each day of [from, to], in
    // calendar order, once each; days without items are left out.
    QMap<QDate, QVector<QColor>> markedDays(const QDate& from, const QDate& to) const;
    // The reminders of the calendars whose reminders are on, with a trigger in
    // (after, upTo], by trigger; cancelled items have none.
    QVector<OtherReminder> remindersBetween(const QDateTime& after, const QDateTime& upTo) const;
    // At most `max` occurrences that have not ended at `from` and start
    // before the end of `lastDay`, by start (for the tool tip).
    QVector<OtherOccurrence> upcoming(const QDateTime& from, const QDate& lastDay, int max) const;

    // Finds out what an address is, for the dialog; the job emits
    // finished(AddressProbeResult) and deletes itself. Credentials may be empty.
    CalDavDiscovery* discover(const QUrl& address, const Credentials& credentials = {});

signals:
    // The items of some calendar changed (marks, lists, tool tip, reminders).
    void changed();
    // A calendar's status or entry changed (the dialog's row).
    void sourceChanged(int index);
    // The list itself changed (added, removed, reordered).
    void listChanged();
    // A refresh failed with a new error (not the same one again): notify once.
    void refreshFailed(int index, const QString& errorText);

private:
    friend class CalendarSource;
    void sourceUpdated(CalendarSource* source, bool itemsChanged);
    void sourceFailed(CalendarSource* source, const QString& errorText);
    QThreadPool& pool();
    Clock& clock() const { return m_clock; }
    CalendarSource* makeSource(const OtherCalendarEntry& entry);
    void watchClock();
    void checkClockJump();
    bool shown(int calendar) const;
    OtherOccurrence occurrence(int calendar, const struct ExpandedCalendar& items, int instance) const;

    Clock& m_clock;
    SettingsStore& m_settings;
    CalendarCredentials m_credentials;
    NetworkSession* m_network = nullptr;
    QThreadPool* m_pool = nullptr;
    QTimer* m_jumpCheck = nullptr;
    qint64 m_lastWall = 0;      // the clock at the last check
    qint64 m_lastSteady = 0;    // a steady clock at the same moment
    bool m_wasOnline = true;
    QVector<OtherCalendarEntry> m_entries;
    QVector<CalendarSource*> m_sources;
    bool m_started = false;
    QUrl m_excluded;
};
