/*
 * Edits one daily alarm in a modal dialog that writes to the alarm table only in cmdSave_Click.
 * SetAlarm copies a slot, or a blank record, into the controls and runs the dialog; meanwhile
 * alarmsChanged follows changes that other windows make to the Enabled flag. Save checks both
 * texts before it writes anything. Save and Cancel both set m_done, so that Esc or a closing
 * window acts as Cancel only while the editor is still unanswered.
 */
#include "frmAlarmSet.h"
#include "sound/WaveFileDialog.h"

#include "alarms/AlarmText.h"
#include "shared/CenterForm.h"
#include "platform/DayCount.h"
#include "platform/LocaleFormats.h"
#include "sound/PlayWaveAndWait.h"
#include "sound/WavePlayer.h"
#include "storage/AppState.h"
#include "storage/RecordCodec.h"

#include <QCheckBox>
#include <QCloseEvent>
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

frmAlarmSet::frmAlarmSet(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
    , m_chooseFile(&frmAlarmSet::chooseWaveFile)
    , m_playSound([](WavePlayer& player, const QString& path) { PlayWaveAndWait(player, path); })
{
    setObjectName(QStringLiteral("frmAlarmSet"));
    setWindowTitle(tr("Daily Alarm Properties"));

    fraEnabled = new QGroupBox(tr("&Alarm Status"), this);
    optEnabled[0] = new QRadioButton(tr("Disabled"), fraEnabled);
    optEnabled[1] = new QRadioButton(tr("Enabled"), fraEnabled);
    optEnabled[0]->setChecked(true);
    auto* statusLayout = new QVBoxLayout(fraEnabled);
    statusLayout->addWidget(optEnabled[0]);
    statusLayout->addWidget(optEnabled[1]);

    Frame1 = new QGroupBox(tr("&Time"), this);
    dtpTime = new QTimeEdit(Frame1);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(LocaleFormats::current().timeEditFormat());
    auto* timeLayout = new QVBoxLayout(Frame1);
    timeLayout->addWidget(dtpTime);

    fraDOW = new QGroupBox(tr("Days Of The Week"), this);
    static const char* const dayCaptions[7] = {
        QT_TR_NOOP("S&unday"),   QT_TR_NOOP("Mo&nday"), QT_TR_NOOP("Tu&esday"), QT_TR_NOOP("&Wednesday"),
        QT_TR_NOOP("T&hursday"), QT_TR_NOOP("&Friday"), QT_TR_NOOP("&Saturday")};
    auto* dayLayout = new QGridLayout(fraDOW);
    // Boxes keep their stored weekday's number; they are made and placed in
    // the week's order (and so tabbed through in it): the first four days on
    // the left, the other three on the right.
    const QList<int> week = LocaleFormats::current().weekOrder();
    for (int at = 0; at < 7; ++at) {
        const int d = week.at(at);
        chkWeekDay[d] = new QCheckBox(tr(dayCaptions[d]), fraDOW);
        chkWeekDay[d]->setObjectName(QStringLiteral("chkWeekDay%1").arg(d));
        chkWeekDay[d]->setChecked(true);
        // Position 5 of the week goes to row 5 % 4 = 1 and column 5 / 4 = 1, whichever weekday d
        // that is.
        dayLayout->addWidget(chkWeekDay[d], at % 4, at / 4);
    }

    Frame4 = new QGroupBox(tr("&Message"), this);
    txtMessage = new QPlainTextEdit(Frame4);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the message.
    txtMessage->setTabChangesFocus(true);
    auto* messageLayout = new QVBoxLayout(Frame4);
    messageLayout->addWidget(txtMessage);

    Frame5 = new QGroupBox(tr("Alarm S&ound"), this);
    txtSound = new QLineEdit(Frame5);
    txtSound->setObjectName(QStringLiteral("txtSound"));
    cmdSoundBrowse = new QPushButton(tr("&Browse..."), Frame5);
    cmdSoundBrowse->setObjectName(QStringLiteral("cmdSoundBrowse"));
    cmdSoundPlay = new QPushButton(tr("&Play"), Frame5);
    cmdSoundPlay->setObjectName(QStringLiteral("cmdSoundPlay"));
    auto* soundLayout = new QGridLayout(Frame5);
    soundLayout->addWidget(txtSound, 0, 0, 1, 2);
    soundLayout->addWidget(cmdSoundBrowse, 1, 0);
    soundLayout->addWidget(cmdSoundPlay, 1, 1);

    cmdSave = new QPushButton(tr("Sa&ve"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // A push button in a dialog is auto-default unless told otherwise, and would take Enter over
    // from Save while it has the focus.
    for (QPushButton* b : {cmdSoundBrowse, cmdSoundPlay, cmdSave, cmdCancel})
        b->setAutoDefault(false);
    // Enter in the time, a weekday or the sound box saves; the message box keeps its line breaks.
    cmdSave->setDefault(true);

    MMCon = new WavePlayer(this);
    MMCon->setObjectName(QStringLiteral("MMCon"));

    auto* left = new QVBoxLayout;
    left->addWidget(fraEnabled);
    left->addWidget(Frame1);
    left->addWidget(fraDOW);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame4, 1);
    right->addWidget(Frame5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    txtMessage->setMinimumSize(260, 120);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSave, &QPushButton::clicked, this, &frmAlarmSet::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAlarmSet::cmdCancel_Click);
    connect(cmdSoundBrowse, &QPushButton::clicked, this, &frmAlarmSet::cmdSoundBrowse_Click);
    connect(cmdSoundPlay, &QPushButton::clicked, this, &frmAlarmSet::cmdSoundPlay_Click);
    connect(txtSound, &QLineEdit::textChanged, this, &frmAlarmSet::txtSound_Change);
    txtSound_Change();
}

// Slot 0 of the table holds no alarm, so valid numbers run from 1 to size() - 1. Any other number
// returns here without showing the editor, unless a new entry is asked for; then the number is not
// used to reach the table.
void frmAlarmSet::SetAlarm(qint16 AlarmID, bool NewEntryIn)
{
    m_alarmId = AlarmID;
    m_newEntry = NewEntryIn;
    if (!NewEntryIn && (AlarmID < 1 || AlarmID >= m_state.Alarms.size()))
        return;
    // A copy: what is typed stays in the controls, and the table keeps its old values until Save.
    const AlarmRecord alarm = NewEntryIn ? AlarmRecord{} : m_state.Alarms.at(AlarmID);
    // The value that alarmsChanged compares with, to tell whether the user has moved the status
    // buttons. It has to match what the controls show from here on.
    m_shownEnabled = alarm.Enabled;
    if (alarm.Enabled == -1)
        optEnabled[1]->setChecked(true);
    dtpTime->setTime(DayCount::timeOf(alarm.TimeOfDay));
    txtMessage->setPlainText(AlarmText::toDisplayLines(alarm.Message));
    txtSound->setText(alarm.SoundFile);
    txtSound_Change(); // also when the text did not change
    for (int d = 0; d < 7; ++d)
        chkWeekDay[d]->setChecked(alarm.WeekDays[d] == -1);

    adjustSize();
    CenterForm(this);
    // Connected only while the dialog runs. exec() keeps handling events, so an alarm window can
    // still come up and change the table in the meantime.
    const auto watch = connect(&m_state, &AppState::alarmsChanged, this, &frmAlarmSet::alarmsChanged);
    exec();
    disconnect(watch);
}

void frmAlarmSet::alarmsChanged()
{
    // An alarm window switched this alarm off while it is being edited. Unless
    // the user has already chosen otherwise, the editor follows, so that Save
    // does not silently switch it on again.
    if (m_newEntry || m_alarmId < 1 || m_alarmId >= m_state.Alarms.size())
        return;
    const qint16 now = m_state.Alarms.at(m_alarmId).Enabled;
    // Example: the alarm was loaded as enabled (-1) and "Enabled" is still checked, so it counts
    // as untouched; when the table now says 0, "Disabled" gets checked. Had the user already
    // picked "Disabled", the two sides would differ and the choice would stay as it is.
    const bool untouched = optEnabled[1]->isChecked() == (m_shownEnabled == -1);
    if (now != m_shownEnabled && untouched)
        optEnabled[now == -1 ? 1 : 0]->setChecked(true);
    // Taken over even when the buttons were left alone, so the next change is measured against the
    // table's latest value.
    m_shownEnabled = now;
}

void frmAlarmSet::txtSound_Change()
{
    // Goes by the ending alone, in upper or lower case: "chime.wav" enables Play, an empty box
    // disables it. Whether the file exists is not looked at.
    cmdSoundPlay->setEnabled(txtSound->text().right(4).toUpper() == QLatin1String(".WAV"));
}

void frmAlarmSet::cmdSave_Click()
{
    // Converted before the length check, so that the carriage returns added to the line breaks are
    // counted too.
    const QString message = AlarmText::toStoredLines(txtMessage->toPlainText());
    const QString sound = txtSound->text();
    // The file keeps each text with a 16-bit byte length: refuse what it cannot hold.
    for (const auto& [text, field] : {std::pair{message, tr("message")}, std::pair{sound, tr("sound file path")}}) {
        // Runs before the table is touched: a text that is too long leaves the table unchanged and
        // the editor open, with the input still there to be shortened.
        if (!fitsRecordText(text)) {
            QMessageBox::warning(this, windowTitle(),
                                 recordTextTooLongMessage(field, encodeRecordText(text).size()));
            return;
        }
    }
    // The blank record is filled in below before control goes back to the event loop, so no other
    // window gets to save it half finished.
    if (m_newEntry)
        m_state.Alarms.append(AlarmRecord{});
    if (m_newEntry || (m_alarmId >= 1 && m_alarmId < m_state.Alarms.size())) {
        // Taken after the append, which may move the list's storage and would leave an earlier
        // reference dangling.
        AlarmRecord& alarm = m_newEntry ? m_state.Alarms.last() : m_state.Alarms[m_alarmId];
        // The record's flags are -1 for on and 0 for off, here and in WeekDays; the readers
        // compare with -1, so a plain 1 would load as off.
        alarm.Enabled = optEnabled[1]->isChecked() ? -1 : 0;
        alarm.TimeOfDay = DayCount::fromTime(dtpTime->time());
        alarm.Message = message;
        alarm.SoundFile = sound;
        for (int d = 0; d < 7; ++d)
            alarm.WeekDays[d] = chkWeekDay[d]->isChecked() ? -1 : 0;
    }
    m_done = true;
    // Ends a sound that is still being tried out, so that it does not outlast the editor.
    MMCon->Command(QStringLiteral("Close"));
    accept();
}

void frmAlarmSet::cmdCancel_Click()
{
    // A new alarm never entered the table: nothing to take away.
    m_done = true;
    MMCon->Command(QStringLiteral("Close"));
    // Calls the base class by name: the override below does nothing once m_done is set, and the
    // dialog would stay open.
    QDialog::reject();
}

void frmAlarmSet::reject()
{
    // Esc acts on "Cancel".
    if (!m_done)
        cmdCancel_Click();
}

void frmAlarmSet::closeEvent(QCloseEvent* event)
{
    // There is no close box; a desktop that closes the window anyway gets "Cancel".
    if (!m_done)
        cmdCancel_Click();
    event->accept();
}

QString frmAlarmSet::chooseWaveFile(QWidget* parent, const QString& startFile)
{
    return ChooseWaveFile(parent, startFile);
}

void frmAlarmSet::cmdSoundBrowse_Click()
{
    const QString chosen = m_chooseFile(this, txtSound->text());
    // An empty path means the chooser was cancelled, and the old path stays. A new text reaches
    // txtSound_Change through textChanged, which updates the Play button.
    if (!chosen.isEmpty())
        txtSound->setText(chosen);
}

void frmAlarmSet::cmdSoundPlay_Click()
{
    setCursor(Qt::BusyCursor);
    MMCon->setWait(true);
    // The busy cursor stays for as long as this call takes to return.
    m_playSound(*MMCon, txtSound->text());
    unsetCursor();
}
