/*
 * Shows the daily alarms as a list and changes the alarm table through it. Row r of the list
 * stands for slot r + 1 of the table, and FillAlarmList rebuilds all rows after each change, so
 * the two stay in step. Adding and editing run a modal frmAlarmSet, while deleting acts on the
 * table at once. The Close button and Esc go through Command1_Click, which saves the file; the
 * close box does not.
 */
#include "frmCalAlarms.h"

#include "alarms/AlarmFile.h"
#include "alarms/AlarmText.h"
#include "alarms/frmAlarmSet.h"
#include "shared/CenterForm.h"
#include "platform/LocaleFormats.h"
#include "storage/AppState.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

frmCalAlarms::frmCalAlarms(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
{
    setObjectName(QStringLiteral("frmCalAlarms"));
    setWindowTitle(tr("Daily Alarm Setup"));

    lstAlarms = new QListWidget(this);
    lstAlarms->setObjectName(QStringLiteral("lstAlarms"));
    lstAlarms->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAlarms->setFixedSize(420, 200);

    cmdAdd = new QPushButton(tr("Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdChange = new QPushButton(tr("Edit"), this);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    cmdChange->setEnabled(false);
    cmdDelete = new QPushButton(tr("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setEnabled(false);
    Command1 = new QPushButton(tr("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    for (QPushButton* b : {cmdAdd, cmdChange, cmdDelete})
        b->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdChange);
    buttons->addWidget(cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lstAlarms);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAdd, &QPushButton::clicked, this, &frmCalAlarms::cmdAdd_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmCalAlarms::cmdChange_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCalAlarms::cmdDelete_Click);
    connect(Command1, &QPushButton::clicked, this, &frmCalAlarms::Command1_Click);
    connect(lstAlarms, &QListWidget::itemSelectionChanged, this, &frmCalAlarms::lstAlarms_SelectionChanged);
    // An alarm window that disables an alarm changes the table behind the list.
    connect(&m_state, &AppState::alarmsChanged, this, &frmCalAlarms::refreshKeepingSelection);
    connect(lstAlarms, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Opens the editor only when the clicked row is the selected one, since cmdChange_Click
        // works on the selection and not on this item.
        if (item && item->isSelected())
            cmdChange_Click();
    });

    adjustSize();
    CenterForm(this);
    FillAlarmList();
}

void frmCalAlarms::FillAlarmList()
{
    lstAlarms->clear();
    cmdDelete->setEnabled(false);
    cmdChange->setEnabled(false);
    const LocaleFormats& formats = LocaleFormats::current();
    // Starts at 1 because slot 0 holds no alarm; slot 1 becomes row 0.
    for (int i = 1; i < m_state.Alarms.size(); ++i)
        lstAlarms->addItem(AlarmText::listLine(m_state.Alarms.at(i), formats));
    lstAlarms->clearSelection();
    lstAlarms->setCurrentRow(-1);
}

void frmCalAlarms::refreshKeepingSelection()
{
    // Remembered as a number, since refilling deletes the list items.
    const int row = lstAlarms->selectedItems().isEmpty() ? -1 : lstAlarms->row(lstAlarms->selectedItems().first());
    FillAlarmList();
    // If the table has become shorter and the row is gone, nothing is selected. Selecting a row
    // also switches Edit and Delete back on, through lstAlarms_SelectionChanged.
    if (row >= 0 && row < lstAlarms->count())
        lstAlarms->item(row)->setSelected(true);
}

void frmCalAlarms::lstAlarms_SelectionChanged()
{
    const bool selected = !lstAlarms->selectedItems().isEmpty();
    cmdDelete->setEnabled(selected);
    cmdChange->setEnabled(selected);
}

void frmCalAlarms::cmdAdd_Click()
{
    // Counts rows, not slots: with 100 alarms the table has 101 entries.
    if (lstAlarms->count() >= MaxAlarms) {
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                             tr("Sorry, but only 100 alarms are allowed."));
        return;
    }
    // The editor keeps the new alarm to itself until it is saved.
    editAlarm(int(m_state.Alarms.size()), true);
    FillAlarmList();
}

void frmCalAlarms::cmdChange_Click()
{
    const QList<QListWidgetItem*> selected = lstAlarms->selectedItems();
    if (selected.isEmpty())
        return;
    // Row 0 is slot 1. The refill below leaves nothing selected, so Edit and Delete are off again
    // afterwards.
    editAlarm(lstAlarms->row(selected.first()) + 1, false);
    FillAlarmList();
}

void frmCalAlarms::cmdDelete_Click()
{
    const QList<QListWidgetItem*> selected = lstAlarms->selectedItems();
    if (selected.isEmpty())
        return;
    const int slot = lstAlarms->row(selected.first()) + 1;
    // Only the table in memory changes here; the file follows when the list is closed with the
    // button or Esc.
    if (slot >= 1 && slot < m_state.Alarms.size())
        m_state.Alarms.remove(slot); // the later alarms move down one slot
    FillAlarmList();
}

void frmCalAlarms::Command1_Click()
{
    FileResult result = SaveAlarms(m_state);
    if (!result.ok)
        result.message += tr(" Your changes to the alarms stay in effect until the program ends; "
                             "closing the alarm list again tries to save them again.");
    ReportFileResult(this, result);
    // Closes after a failed save as well, since the table still has the changes.
    accept();
}

void frmCalAlarms::editAlarm(int slot, bool newEntry)
{
    // Lives for this one call: the hook gets it before the controls are loaded, and SetAlarm
    // returns when the editor has closed.
    frmAlarmSet editor(m_state, this);
    if (m_editorHook)
        m_editorHook(editor);
    editor.SetAlarm(qint16(slot), newEntry);
}

void frmCalAlarms::reject()
{
    // Esc: the cancel button is "Close", which saves.
    Command1_Click();
}

// The base class would call reject() here, and that override saves the file. Setting the result
// directly keeps the close box from writing.
void frmCalAlarms::closeEvent(QCloseEvent* event)
{
    // The close box leaves the file as it is; the table keeps the changes.
    setResult(QDialog::Rejected);
    event->accept();
}
