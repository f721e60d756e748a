/*
 * Modal editor for one slot of the event table, for changing an event or adding one. SetEvent
 * copies the record into the controls and blocks until the dialog closes; until Save, edits live
 * in the controls alone. Save turns the controls back into a record, checks its text lengths, puts
 * it in the shared AppState table and writes the file, undoing the table change when the write
 * fails. Cancel, Esc and closing the window share one path that leaves the stored events alone.
 */
#include "frmEventSet.h"
#include "sound/WaveFileDialog.h"

#include "appearance/CalendarLook.h"
#include "shared/CenterForm.h"
#include "events/EventFile.h"
#include "platform/DayCount.h"
#include "platform/LocaleFormats.h"
#include "sound/PlayWaveAndWait.h"
#include "sound/WavePlayer.h"
#include "storage/AppState.h"
#include "storage/FileResult.h"

#include <QApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

static QPushButton* makeButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // Enter belongs to the description box, not to a button.
    b->setAutoDefault(false);
    return b;
}

frmEventSet::frmEventSet(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
    , m_fileChooser(&frmEventSet::chooseWaveFile)
    , MMCon(std::make_unique<WavePlayer>())
{
    setWindowTitle(tr("Event Properties"));
    setObjectName(QStringLiteral("frmEventSet"));

    auto* fraDate = new QGroupBox(tr("&Date"), this);
    dtpEDate = new QDateEdit(fraDate);
    dtpEDate->setObjectName(QStringLiteral("dtpEDate"));
    dtpEDate->setDisplayFormat(LocaleFormats::current().monthDayEditFormat(true));
    dtpEDate->setCalendarPopup(true);
    ApplyPopupCalendarLook(dtpEDate->calendarWidget());
    // QDateEdit starts with a minimum of 14 September 1752 and would clamp an earlier stored date,
    // which Save would then write back changed.
    dtpEDate->setMinimumDate(QDate(100, 1, 1));
    (new QVBoxLayout(fraDate))->addWidget(dtpEDate);

    auto* fraTime = new QGroupBox(tr("&Time"), this);
    dtpETime = new QTimeEdit(fraTime);
    dtpETime->setObjectName(QStringLiteral("dtpETime"));
    dtpETime->setDisplayFormat(LocaleFormats::current().timeEditFormat());
    (new QVBoxLayout(fraTime))->addWidget(dtpETime);

    auto* fraAlarm = new QGroupBox(tr("&Alarm"), this);
    // The index is the on/off state: 1 is enabled, 0 is disabled. The record stores these as -1
    // and 0.
    optAlarm[1] = new QRadioButton(tr("Enabled"), fraAlarm);
    optAlarm[0] = new QRadioButton(tr("Disabled"), fraAlarm);
    optAlarm[1]->setObjectName(QStringLiteral("optAlarm1"));
    optAlarm[0]->setObjectName(QStringLiteral("optAlarm0"));
    // SetEvent only ever turns Enabled on, so Disabled has to be the starting choice.
    optAlarm[0]->setChecked(true);
    auto* alarmLayout = new QHBoxLayout(fraAlarm);
    alarmLayout->addWidget(optAlarm[1]);
    alarmLayout->addWidget(optAlarm[0]);

    auto* fraDesc = new QGroupBox(tr("D&escription"), this);
    txtDesc = new QPlainTextEdit(fraDesc);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setTabChangesFocus(true);
    txtDesc->setMinimumSize(360, 90);
    (new QVBoxLayout(fraDesc))->addWidget(txtDesc);

    auto* fraSound = new QGroupBox(tr("Alarm S&ound"), this);
    txtASound = new QLineEdit(fraSound);
    txtASound->setObjectName(QStringLiteral("txtASound"));
    cmdSoundBrowse = makeButton(tr("&Browse..."), fraSound);
    cmdSoundBrowse->setObjectName(QStringLiteral("cmdSoundBrowse"));
    cmdSoundPlay = makeButton(tr("&Play"), fraSound);
    cmdSoundPlay->setObjectName(QStringLiteral("cmdSoundPlay"));
    cmdSoundPlay->setEnabled(false);
    auto* soundLayout = new QHBoxLayout(fraSound);
    soundLayout->addWidget(txtASound, 1);
    soundLayout->addWidget(cmdSoundBrowse);
    soundLayout->addWidget(cmdSoundPlay);

    cmdSave = makeButton(tr("Sa&ve"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = makeButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* top = new QHBoxLayout;
    top->addWidget(fraDate, 1);
    top->addWidget(fraTime, 1);
    top->addWidget(fraAlarm, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(fraDesc, 1);
    main->addWidget(fraSound);
    main->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so the user can't resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtASound, &QLineEdit::textChanged, this, &frmEventSet::txtASound_Change);
    connect(cmdSoundBrowse, &QPushButton::clicked, this, &frmEventSet::cmdSoundBrowse_Click);
    connect(cmdSoundPlay, &QPushButton::clicked, this, &frmEventSet::cmdSoundPlay_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmEventSet::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEventSet::cmdCancel_Click);
}

// Defined here, where WavePlayer is a complete type, as the unique_ptr in MMCon needs that to
// delete it.
frmEventSet::~frmEventSet() = default;

void frmEventSet::setVisible(bool visible)
{
    // Centred on the screen of the window that opened it, not over that window.
    if (visible && !isVisible()) {
        // The final size must be known before centring, and both come before the dialog is shown
        // so that it doesn't jump. A dialog already visible is not moved again.
        adjustSize();
        CenterForm(this, parentWidget() ? parentWidget()->screen() : nullptr);
    }
    QDialog::setVisible(visible);
}

// Valid slots start at 1. With 0, a negative number or one past the end, the controls are filled
// from a default record and Save appends.
void frmEventSet::SetEvent(qint16 EventIDIn, bool NewEventIn)
{
    EventID = EventIDIn;
    NewEvent = NewEventIn;

    EventRecord rec;
    if (EventID >= 1 && EventID < m_state.Events.size())
        rec = m_state.Events.at(EventID);
    if (NewEvent) {
        // Take the appended slot out again: it only carried the day to start from.
        if (EventID >= 1 && EventID == m_state.Events.size() - 1) {
            // `rec` is already a copy, so the slot can go. With 5 entries and EventID 4, the table
            // shrinks to 4 and Save later appends at index 4 again; Cancel has nothing to undo.
            // The delete marks are cut to match, since they run parallel to the events.
            m_state.Events.removeLast();
            if (m_state.DeleteMarks.size() > m_state.Events.size())
                m_state.DeleteMarks.resize(m_state.Events.size());
        }
        m_draft = rec;
    }

    dtpEDate->setDate(DayCount::dateOf(rec.EventDate));
    dtpETime->setTime(DayCount::timeOf(rec.EventTime));
    QString text = rec.Description;
    // The editor works with bare LF; recordFromControls turns it back into CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txtDesc->setPlainText(text);
    txtASound->setText(rec.SoundFile);
    // Called directly because textChanged is not emitted when the new text equals the old one, as
    // with an empty path in a fresh dialog.
    txtASound_Change(txtASound->text());
    if (rec.AlarmEnabled == -1)
        optAlarm[1]->setChecked(true);

    exec();
}

// Judges by the ending alone, in either case: "bell.WAV" enables Play whether or not such a file
// exists.
void frmEventSet::txtASound_Change(const QString& text)
{
    cmdSoundPlay->setEnabled(text.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive));
}

QString frmEventSet::chooseWaveFile(QWidget* parent, const QString& startFile)
{
    return ChooseWaveFile(parent, startFile);
}

void frmEventSet::cmdSoundBrowse_Click()
{
    // Goes through a replaceable function, by default chooseWaveFile. An empty answer keeps the
    // path already entered.
    const QString chosen = m_fileChooser(this, txtASound->text());
    if (!chosen.isEmpty())
        txtASound->setText(chosen);
}

void frmEventSet::cmdSoundPlay_Click()
{
    // Qt stacks override cursors, so this needs exactly one matching restore after playing.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    MMCon->setWait(true);
    PlayWaveAndWait(*MMCon, txtASound->text());
    QApplication::restoreOverrideCursor();
}

EventRecord frmEventSet::recordFromControls() const
{
    EventRecord rec;
    rec.EventDate = DayCount::fromDate(dtpEDate->date());
    rec.EventTime = DayCount::fromTime(dtpETime->time());
    // The record keeps line breaks as CR LF, as the file has always had them.
    QString text = txtDesc->toPlainText();
    // toPlainText separates lines with LF alone, so this can't double a CR that is already there.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    rec.Description = text;
    rec.AlarmEnabled = optAlarm[1]->isChecked() ? -1 : 0;
    rec.SoundFile = txtASound->text();
    return rec;
}

// Counts UTF-8 bytes, not characters, on the text as it will be stored: "é" takes 2, and so does
// each line break, being CR LF by now. Exactly MaxTextBytes still passes. The caller puts the
// focus on the field at fault.
bool frmEventSet::checkTextLength(const QString& what, const QString& text)
{
    const qsizetype bytes = text.toUtf8().size();
    if (bytes <= MaxTextBytes)
        return true;
    QMessageBox::warning(this, windowTitle(),
                         tr("The %1 is too long to be saved: it takes %2 bytes, "
                            "and at most %3 can be stored. Please shorten it.")
                             .arg(what)
                             .arg(bytes)
                             .arg(MaxTextBytes));
    return false;
}

// Both length checks run before the table is touched, so a refused text needs no undoing.
void frmEventSet::cmdSave_Click()
{
    const EventRecord rec = recordFromControls();
    if (!checkTextLength(tr("description"), rec.Description)) {
        txtDesc->setFocus();
        return;
    }
    if (!checkTextLength(tr("sound file path"), rec.SoundFile)) {
        txtASound->setFocus();
        return;
    }

    QVector<EventRecord>& events = m_state.Events;
    const qsizetype before = events.size();
    // A slot that doesn't exist is treated like a new event, so the assignment below never indexes
    // outside the table.
    const bool append = NewEvent || EventID < 1 || EventID >= before;
    EventRecord previous;
    if (append) {
        events.append(rec);
        // Keeps one mark per event; the added one is empty, which means not deleted.
        m_state.DeleteMarks.resize(events.size());
    } else {
        // Kept so that a failed save can restore the old record.
        previous = events.at(EventID);
        events[EventID] = rec;
    }

    FileResult result = SaveEventFile(m_state);
    if (!result.ok) {
        // Nothing was written: put the table back to what the file holds and
        // keep the editor open, so the text typed is not lost.
        if (append && events.size() == before + 1 && events.constLast() == rec) {
            // Undone only while the last entry is still the one added here; a table that has
            // changed in the meantime is left alone.
            events.removeLast();
            m_state.DeleteMarks.resize(events.size());
        } else if (!append && EventID < events.size() && events.at(EventID) == rec) {
            // The same caution for an edit: the old record returns only if the slot still holds
            // the new one.
            events[EventID] = previous;
        }
        result.message += tr(" Your changes are still in this window: Save tries again, "
                             "Cancel drops them.");
        ReportFileResult(this, result);
        // Without accept() the dialog stays open, and the next Save starts again from the
        // controls.
        return;
    }
    NewEvent = false;
    // A test sound still playing ends with the editor, which closes at once.
    MMCon->Command(QStringLiteral("Close"));
    accept();
}

void frmEventSet::cmdCancel_Click()
{
    // A new event never entered the table (see SetEvent), so there is no slot
    // to remove: the table is as it was before Add.
    MMCon->Command(QStringLiteral("Close"));
    // Must name the base class: a plain reject() would call the override below, which calls this
    // method again without end.
    QDialog::reject();
}

// Esc and the window's close request arrive here through QDialog, so they stop a test sound just
// as the Cancel button does.
void frmEventSet::reject()
{
    cmdCancel_Click();
}
