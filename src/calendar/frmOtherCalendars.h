#pragma once

#include "othercalendars/CalendarStatus.h"
#include "othercalendars/OtherCalendarList.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class EventSync;
class OtherCalendars;
class QLabel;
class QPushButton;
class QTreeWidget;
class frmCalendarEntry;

// "Other Calendars": the calendars the user added, each with its colour,
// how it stands (when it was last refreshed, or what went wrong) and
// whether its reminders ring; Add, Edit, Remove and Refresh Now. Errors are
// shown here, in the list, never in a message box.
class frmOtherCalendars : public QDialog
{
    Q_OBJECT
public:
    frmOtherCalendars(OtherCalendars& calendars, QWidget* parent = nullptr);

    // The state column's text of a calendar at `now`.
    static QString stateText(const CalendarStatus& status, const QDateTime& now);

    // Lets tests reach the add and edit window before it is shown.
    void setEntryHook(std::function<void(frmCalendarEntry&)> hook) { m_entryHook = std::move(hook); }
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }
    // "Sync My Events and Alarms...": `sync` is null until the network is up;
    // `changed` is called once the [Sync] setting was written.
    void setEventSync(EventSync* sync, std::function<void()> changed);

    QTreeWidget* lstCalendars = nullptr;
    QLabel* lblSecretStore = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdSync = nullptr;
    QLabel* lblSync = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void fill();
    void updateRow(int index);
    void updateButtons();
    void updateSecretStore();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdRefresh_Click();
    void cmdSync_Click();
    void updateSync();
    void storePassword(const QVector<OtherCalendarEntry>& entries, const QString& user,
                       const QString& password);

    OtherCalendars& m_calendars;
    std::function<void(frmCalendarEntry&)> m_entryHook;
    std::function<QDateTime()> m_now;
    EventSync* m_sync = nullptr;
    std::function<void()> m_syncChanged;
};
