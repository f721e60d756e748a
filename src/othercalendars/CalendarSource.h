#pragma once

#include "othercalendars/CalendarCache.h"
#include "othercalendars/CalendarExpansion.h"
#include "othercalendars/CalendarStatus.h"
#include "othercalendars/OtherCalendarList.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class CalendarFetch;
class OtherCalendars;
class QFileSystemWatcher;

// One other calendar: its copy on disk, its expanded items and its refresh.
// The items are replaced whole, on the UI thread, once a refresh has been
// read and expanded beside it; queries read them without waiting.
class CalendarSource : public QObject
{
    Q_OBJECT
public:
    CalendarSource(OtherCalendars& owner, const OtherCalendarEntry& entry);
    ~CalendarSource() override;

    const OtherCalendarEntry& entry() const { return m_entry; }
    void setEntry(const OtherCalendarEntry& entry);
    const CalendarStatus& status() const { return m_status; }
    // Null until the cached copy or a refresh has been read.
    std::shared_ptr<const ExpandedCalendar> items() const { return m_items; }

    void loadCache();
    void refresh();
    // The items again around a new today, from the copy held.
    void reexpand();
    void schedule();

private:
    void fetched(const struct FetchOutcome& outcome);
    void expand(const CachedCalendar& copy, bool save);
    void watchFile();

    OtherCalendars& m_owner;
    OtherCalendarEntry m_entry;
    CalendarStatus m_status;
    CachedCalendar m_copy;
    std::shared_ptr<const ExpandedCalendar> m_items;
    QDate m_expandedAround;
    QTimer m_timer;
    QPointer<CalendarFetch> m_fetch;
    QFileSystemWatcher* m_watcher = nullptr;
    QString m_lastError; // told once until a refresh works again
    bool m_cacheLoading = false;
    bool m_refreshWanted = false;
    int m_generation = 0; // a result of an older entry is dropped
};
