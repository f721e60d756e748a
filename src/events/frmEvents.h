#pragma once

#include "events/OtherItemText.h"

#include <QDate>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QStringList>
#include <functional>

class AppState;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QScreen;
class frmEventSet;

// Draws an event line that is wider than the list with its description cut
// short, so the time and the " (Alarm)" mark stay in view.
class EventLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The text drawn for a line in a cell of the given option's size and font.
    // `keptTail` characters at the end stay whole (an other calendar's name);
    // without, an own event's " (Alarm)" mark does.
    static QString ShownLine(const QString& line, const QFontMetrics& fm, int width, int keptTail = -1);
    // The item data role that holds a line's kept tail.
    static constexpr int KeptTailRole = Qt::UserRole + 1;
    // The width a line's text has in a cell of the list.
    static int TextWidth(const QStyleOptionViewItem& option);
    // No wider than the list, which then never scrolls sideways.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The events of one day of the year, sorted by time, with Add, Edit and Delete.
class frmEvents : public QDialog
{
    Q_OBJECT
public:
    // Most events the table can number: slot numbers are 16-bit.
    static constexpr int MaxEvents = 32767;

    explicit frmEvents(AppState& state, QWidget* parent = nullptr);

    void setVisible(bool visible) override;

    // Fills the window with the events of DateIn's month and day (any year).
    void LoadEvents(const QDate& DateIn);

    // The screen the window comes up centred on (the primary one when not set).
    void setHomeScreen(QScreen* screen) { m_homeScreen = screen; }

    // Lets tests reach the editor that Add and Edit open; called with each new
    // editor before it is shown.
    void setEditorHook(std::function<void(frmEventSet&)> hook) { m_editorHook = std::move(hook); }

    // The day's items of the other calendars, listed read-only under the own
    // events; a double click shows the whole item.
    void setOtherItems(OtherItemSource source) { m_otherSource = std::move(source); }
    const QVector<OtherOccurrence>& otherItems() const { return m_otherItems; }
    // Lets tests reach the read-only view a double click opens.
    void setOtherItemHook(std::function<void(QDialog&)> hook) { m_otherItemHook = std::move(hook); }

    qint16 DayKey = 0;
    QStringList DayEventIDs;

    QLabel* Label1 = nullptr;
    QDateEdit* dtpDate = nullptr;
    QListWidget* lstEvents = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void dtpDate_Change(const QDate& date);
    void lstEvents_Click();
    void cmdAdd_Click();
    void cmdChange_Click();
    void cmdDelete_Click();
    void refreshAfterReload();
    void editSlot(qint16 slot, bool newEvent);
    void lstEvents_DblClick();
    void listOtherItems(const QDate& day);
    bool ownEventSelected() const;

    AppState& m_state;
    QScreen* m_homeScreen = nullptr;
    std::function<void(frmEventSet&)> m_editorHook;
    OtherItemSource m_otherSource;
    QVector<OtherOccurrence> m_otherItems;
    QDate m_otherDay;
    std::function<void(QDialog&)> m_otherItemHook;
    bool m_busy = false; // our own change is running; it refills the list itself
};

// What every caller of the events window does: raise the modal guard, fill the
// window for the day, show it modally, drop the guard when it has closed.
void ShowEventsFor(AppState& state, const QDate& day, QWidget* parent = nullptr);
