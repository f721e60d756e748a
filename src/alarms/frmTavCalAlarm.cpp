/*
 * Shows one ringing alarm, plays its sound and carries out the user's answer. The setters and
 * useRecord or useReminder come first; FireAlarm then fills the controls, shows the window, posts
 * the desktop notification and returns when the sound is over. Ok, Disable and Snooze all end in
 * close(), so closeEvent is the one place that stops the sound, withdraws the notification and
 * reports the answer. As the user can answer while FireAlarm is still running, m_firing and
 * m_answered settle which of the two lets the window be deleted.
 */
#include "frmTavCalAlarm.h"

#include "alarms/AlarmCatchUp.h"
#include "alarms/AlarmCheck.h"
#include "alarms/AlarmFile.h"
#include "alarms/AlarmText.h"
#include "shared/CenterForm.h"
#include "events/EventFile.h"
#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/DesktopNotifier.h"
#include "platform/KeyboardGrace.h"
#include "platform/SettingsStore.h"
#include "platform/TimeText.h"
#include "platform/WindowFront.h"
#include "sound/PlayWaveAndWait.h"
#include "sound/SoundFolder.h"
#include "sound/WavePlayer.h"
#include "storage/AppState.h"
#include "storage/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The record a window was opened for, looked up again when it is disabled:
// first at its own number, else anywhere in the table. Only the alarm flag may
// differ, since it is what gets cleared.
bool sameAlarm(const AlarmRecord& a, const AlarmRecord& b)
{
    return a.TimeOfDay == b.TimeOfDay && a.WeekDays == b.WeekDays && a.Message == b.Message
        && a.SoundFile == b.SoundFile;
}

bool sameEvent(const EventRecord& a, const EventRecord& b)
{
    return a.EventDate == b.EventDate && a.EventTime == b.EventTime && a.Description == b.Description
        && a.SoundFile == b.SoundFile;
}

} // namespace

frmTavCalAlarm::frmTavCalAlarm(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
    , m_soundPlayer([](WavePlayer& player, const QString& path) { PlayWaveAndWait(player, path); })
{
    setObjectName(QStringLiteral("frmTavCalAlarm"));
    // Takes effect only when closeEvent accepts. While FireAlarm runs the event is ignored, and
    // FireAlarm calls deleteLater itself.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QLatin1String(DesignTitle));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tavrincal-256.png")));
    setModal(false);
    // It comes up while the user may be typing elsewhere: an Enter meant for
    // another program must not dismiss it unread.
    m_keyGrace = new KeyboardGrace(this);

    Label1 = new QLabel(QLatin1String(DesignTitle), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading(QStringLiteral("Arial"));
    heading.setPointSizeF(15.75);
    heading.setBold(true);
    Label1->setFont(heading);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    lblAlarmInfo = new QLabel(QStringLiteral("Alarm Information"), this);
    lblAlarmInfo->setObjectName(QStringLiteral("lblAlarmInfo"));

    txtMessage = new QPlainTextEdit(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdDisable = new QPushButton(QStringLiteral("&Disable Alarm"), this);
    cmdDisable->setObjectName(QStringLiteral("cmdDisable"));
    cmdDisable->setAutoDefault(false);

    lblLate = new QLabel(this);
    lblLate->setObjectName(QStringLiteral("lblLate"));
    lblLate->hide();

    cmdSnooze = new QPushButton(QStringLiteral("&Snooze"), this);
    cmdSnooze->setObjectName(QStringLiteral("cmdSnooze"));
    cmdSnooze->setAutoDefault(false);
    cboSnooze = new QComboBox(this);
    cboSnooze->setObjectName(QStringLiteral("cboSnooze"));
    // The choice of the last Snooze in any alarm window, as cmdSnooze_Click stored it. Text that
    // is not a number reads as 0.
    const int remembered = m_state.settings()
                               .read(QLatin1String(SnoozeSection), QLatin1String(SnoozeKey),
                                     QString::number(DefaultSnoozeMinutes))
                               .toInt();
    for (int minutes : SnoozeChoices)
        cboSnooze->addItem(QStringLiteral("%1 minutes").arg(minutes), minutes);
    // findData gives -1 for a value that is not among the choices; the default is selected then.
    const int choice = cboSnooze->findData(remembered);
    cboSnooze->setCurrentIndex(choice >= 0 ? choice : cboSnooze->findData(DefaultSnoozeMinutes));

    MMCon = new WavePlayer(this);
    MMCon->setObjectName(QStringLiteral("MMCon"));

    auto* head = new QHBoxLayout;
    head->addWidget(Image1);
    head->addWidget(Label1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdDisable);
    buttons->addWidget(cmdSnooze);
    buttons->addWidget(cboSnooze);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(lblAlarmInfo);
    layout->addWidget(lblLate);
    layout->addWidget(txtMessage, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    txtMessage->setFixedSize(360, 120);

    connect(cmdOk, &QPushButton::clicked, this, &frmTavCalAlarm::cmdOk_Click);
    connect(cmdDisable, &QPushButton::clicked, this, &frmTavCalAlarm::cmdDisable_Click);
    connect(cmdSnooze, &QPushButton::clicked, this, &frmTavCalAlarm::cmdSnooze_Click);
    // Ok first, so the keyboard reaches the snooze choice in a known number of Tabs.
    setTabOrder(cmdOk, cmdDisable);
    setTabOrder(cmdDisable, cmdSnooze);
    setTabOrder(cmdSnooze, cboSnooze);
    setTabOrder(cboSnooze, txtMessage);
}

void frmTavCalAlarm::setDue(qint64 dueMinute, qint64 minutesLate)
{
    // An alarm less than a minute late counts as on time and gets no line. This also takes away
    // the line of an earlier call.
    if (minutesLate < 1) {
        lblLate->hide();
        return;
    }
    lblLate->setText(AlarmText::lateLine(WallMinute::date(dueMinute), WallMinute::time(dueMinute), minutesLate,
                                         m_state.clock().today(), QLocale()));
    lblLate->show();
}

void frmTavCalAlarm::setNotifier(DesktopNotifier* notifier)
{
    m_notifier = notifier;
}

// Fixes the record to be shown, so that FireAlarm does not read the table. Needed for a snoozed
// alarm, whose slot may have been changed or deleted since it first rang. It has to be called
// before FireAlarm.
void frmTavCalAlarm::useRecord(const AlarmRecord& alarm)
{
    m_alarm = alarm;
    m_snapshot = true;
}

void frmTavCalAlarm::useRecord(const EventRecord& event)
{
    m_event = event;
    m_snapshot = true;
}

frmTavCalAlarm::~frmTavCalAlarm() = default;

// AlarmID is a slot of the alarm or the event table, depending on AlarmTypeIn; for another
// calendar's reminder the content comes from useReminder instead. The call handles events while it
// runs, so the window may already be answered and hidden when it returns.
void frmTavCalAlarm::FireAlarm(qint16 AlarmID, qint16 AlarmTypeIn)
{
    m_alarmId = AlarmID;
    m_alarmKind = AlarmTypeIn;
    const QLocale locale;
    QString sound;

    QString timeText;
    if (AlarmTypeIn == OtherCalendarAlarmKind) {
        const OtherOccurrence& item = m_reminder.occurrence;
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + item.calendarName);
        lblAlarmInfo->setText(AlarmText::reminderInfoLine(m_reminder, locale));
        // With summary "Lunch", text "Bring the menu" and location " Cafe " the box shows three
        // lines: "Lunch", "Bring the menu", "Cafe". When the text is empty or equals the summary,
        // the summary appears only once.
        QString message = m_reminder.text.isEmpty() ? item.summary : m_reminder.text;
        if (!item.summary.isEmpty() && message != item.summary)
            message = item.summary + QLatin1Char('\n') + message;
        if (!item.location.trimmed().isEmpty())
            message += QLatin1Char('\n') + item.location.trimmed();
        txtMessage->setPlainText(message);
        // Only a local wave file the item names; anything else rings as
        // the program's own chime.
        const QFileInfo named(m_reminder.soundFile);
        sound = named.isFile() && named.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0
                    ? named.absoluteFilePath()
                    : SoundClip(QStringLiteral("chime.wav"));
        // An all-day item has no starting time to show, so the moment of the reminder is used.
        timeText = TimeText::hhmmAmPm((item.allDay ? m_reminder.trigger : item.start).time(), locale);
        // Nothing of the user's own alarms or events to switch off.
        cmdDisable->setEnabled(false);
    } else if (AlarmTypeIn == DailyAlarmKind) {
        // Copied, not referenced: the table may change while the window is open, and
        // disableDailyAlarm later needs the record as it rang. A number outside the table leaves
        // m_alarm as it was.
        if (!m_snapshot && AlarmID >= 1 && AlarmID < m_state.Alarms.size())
            m_alarm = m_state.Alarms.at(AlarmID);
        // The letter tells the tables apart: daily alarm 3 ends in " D3", event 3 in " E3".
        setWindowTitle(windowTitle() + QStringLiteral(" D") + QString::number(AlarmID));
        lblAlarmInfo->setText(AlarmText::alarmInfoLine(m_alarm, locale));
        txtMessage->setPlainText(AlarmText::toDisplayLines(m_alarm.Message));
        sound = m_alarm.SoundFile;
        timeText = TimeText::hhmmAmPm(DayCount::timeOf(m_alarm.TimeOfDay), locale);
    } else {
        // The same copy for events, which disableEventAlarm compares with the table later.
        if (!m_snapshot && AlarmID >= 1 && AlarmID < m_state.Events.size())
            m_event = m_state.Events.at(AlarmID);
        setWindowTitle(windowTitle() + QStringLiteral(" E") + QString::number(AlarmID));
        lblAlarmInfo->setText(AlarmText::eventInfoLine(m_event, locale));
        txtMessage->setPlainText(AlarmText::toDisplayLines(m_event.Description));
        sound = m_event.SoundFile;
        timeText = TimeText::hhmmAmPm(DayCount::timeOf(m_event.EventTime), locale);
    }

    // Set before the first processEvents, because the user can close the window from there on.
    m_firing = true;
    adjustSize();
    CenterForm(this);
    // Makes the native window now: before that windowHandle() is null and attachToTopModal would
    // do nothing. The parent is thus set before the window first appears.
    create();
    attachToTopModal();
    show();
    QCoreApplication::processEvents();
    bringToFront();
    cmdOk->setFocus();
    QCoreApplication::processEvents();
    notifyDesktop(timeText, txtMessage->toPlainText());

    // Answering the window while its sound plays ends the sound (see stopSound);
    // the window is deleted only once this call is done with it.
    if (!m_answered && !m_silent)
        m_soundPlayer(*MMCon, sound);
    // From here on closeEvent accepts and the window deletes itself on closing. If it was answered
    // during the call, it is only hidden so far and has to be deleted here. deleteLater waits for
    // the event loop, so the caller can still finish with the window.
    m_firing = false;
    if (m_answered)
        deleteLater();
}

void frmTavCalAlarm::notifyDesktop(const QString& timeText, const QString& message)
{
    if (!m_notifier)
        return;
    DesktopNotifier::Message n;
    n.summary = QStringLiteral("%1 %2").arg(QLatin1String(DesignTitle), timeText);
    QString body = message;
    // isVisibleTo asks whether setDue left the line shown, whatever the state of the window
    // itself. The late line then stands above the message, or alone when the message is empty.
    if (lblLate->isVisibleTo(this))
        body = lblLate->text() + (body.isEmpty() ? QString() : QStringLiteral("\n") + body);
    // Servers may read the body as markup.
    n.body = body.toHtmlEscaped();
    n.urgency = DesktopNotifier::Urgency::Critical;
    n.raiseOnActivate = this;
    // Kept so that closeEvent can withdraw the notification; 0 stands for none.
    m_notification = m_notifier->notify(n);
}

void frmTavCalAlarm::bringToFront()
{
    WindowFront::activate(this);
}

void frmTavCalAlarm::attachToTopModal()
{
    // A modal dialog of the program would block this window until it closes:
    // hanging it under the newest modal dialog lets the user answer the alarm
    // at once.
    QWindow* modal = QGuiApplication::modalWindow();
    QWindow* own = windowHandle();
    // Skipped when there is no modal dialog, when this window is itself the modal one, or when it
    // already hangs under that dialog.
    if (modal && own && modal != own && own->transientParent() != modal)
        own->setTransientParent(modal);
}

bool frmTavCalAlarm::event(QEvent* e)
{
    // A modal dialog opened (or uncovered) later blocks the window again.
    if (e->type() == QEvent::WindowBlocked && isVisible() && !m_answered)
        attachToTopModal();
    // The base class still has to handle the event, whether or not the window was attached.
    return QDialog::event(e);
}

void frmTavCalAlarm::stopSound()
{
    MMCon->Command(QStringLiteral("Close"));
}

void frmTavCalAlarm::cmdOk_Click()
{
    close();
}

void frmTavCalAlarm::cmdDisable_Click()
{
    // The button is already off for these reminders; this keeps them from being taken for events
    // in the branch below.
    if (m_alarmKind == OtherCalendarAlarmKind)
        return;
    if (m_alarmKind == DailyAlarmKind)
        disableDailyAlarm();
    else
        disableEventAlarm();
    cmdOk_Click();
}

void frmTavCalAlarm::cmdSnooze_Click()
{
    const int minutes = cboSnooze->currentData().toInt();
    SettingsStore& settings = m_state.settings();
    settings.write(QLatin1String(SnoozeSection), QLatin1String(SnoozeKey), QString::number(minutes));
    const bool saved = settings.sync();
    // Sent before any message box, so the snooze is passed on even while a failure report waits
    // for an answer. The window must still exist here, since the receiver in AlarmWindows reads
    // the record from it; closing therefore comes last.
    emit snoozeRequested(minutes);
    if (!saved)
        ReportFileResult(this, FileResult::failure(Settings::saveFailureMessage(settings)));
    cmdOk_Click();
}

void frmTavCalAlarm::nothingToDisable()
{
    QMessageBox::information(this, windowTitle(),
                             QStringLiteral("This alarm was changed or deleted after it rang, so there is "
                                            "nothing left to disable. Nothing was changed."));
}

// Finds the alarm again by its content, because deleting an alarm moves the later ones down.
// Example: alarm 4 rings and alarm 2 is deleted while the window is open; slot 4 now holds
// something else, and the loop finds the record in slot 3. Trying the own number first makes sure
// that, of two equal alarms, the one that rang is switched off.
void frmTavCalAlarm::disableDailyAlarm()
{
    auto& alarms = m_state.Alarms;
    int slot = -1;
    if (m_alarmId >= 1 && m_alarmId < alarms.size() && sameAlarm(alarms.at(m_alarmId), m_alarm))
        slot = m_alarmId;
    for (int i = 1; slot < 0 && i < alarms.size(); ++i) {
        if (sameAlarm(alarms.at(i), m_alarm))
            slot = i;
    }
    if (slot < 0) {
        nothingToDisable();
        return;
    }
    // Cleared before the signal, as the alarm list and an open editor read the table when it
    // arrives.
    alarms[slot].Enabled = 0;
    emit m_state.alarmsChanged();
    // Writes the whole table, including changes made in the alarm list that have not been saved
    // yet. If it fails, the flag stays cleared in memory.
    FileResult result = SaveAlarms(m_state);
    if (!result.ok)
        result.message += QStringLiteral(" The alarm stays switched off until the program ends.");
    ReportFileResult(this, result);
}

void frmTavCalAlarm::disableEventAlarm()
{
    auto& events = m_state.Events;
    auto marked = [this](int j) {
        // DeleteMarks runs parallel to Events but may be shorter; an event without an entry counts
        // as not marked.
        return j < m_state.DeleteMarks.size() && m_state.DeleteMarks.at(j) == QLatin1String("D");
    };
    int slot = -1;
    // An event marked "D" is passed over even when its content matches, here and in the loop, so a
    // deleted event never gets its flag changed.
    if (m_alarmId >= 1 && m_alarmId < events.size() && !marked(m_alarmId)
        && sameEvent(events.at(m_alarmId), m_event))
        slot = m_alarmId;
    for (int j = 1; slot < 0 && j < events.size(); ++j) {
        if (!marked(j) && sameEvent(events.at(j), m_event))
            slot = j;
    }
    // Also reached when the event was edited after it rang: a different date, time, text or sound
    // no longer matches.
    if (slot < 0) {
        nothingToDisable();
        return;
    }
    events[slot].AlarmEnabled = 0;
    FileResult result = SaveEventFile(m_state);
    if (!result.ok)
        result.message += QStringLiteral(" The event's alarm stays switched off until the program ends.");
    ReportFileResult(this, result);
}

void frmTavCalAlarm::closeEvent(QCloseEvent* e)
{
    // Tells FireAlarm, which may be waiting further down the call stack for the sound, that the
    // window is done with. stopSound then lets that wait end.
    m_answered = true;
    stopSound();
    if (m_notifier && m_notification)
        m_notifier->close(m_notification);
    // Cleared so that a second close does not withdraw the same notification again.
    m_notification = 0;
    if (m_firing) {
        // FireAlarm still uses the window; it deletes it when it returns.
        e->ignore();
        hide();
    } else {
        e->accept();
    }
    // Goes out in both cases, also when the window is only hidden and FireAlarm has yet to return.
    emit answered();
}

void frmTavCalAlarm::reject()
{
    // No cancel button: Esc does not dismiss the alarm. The close box comes
    // through closeEvent.
}
