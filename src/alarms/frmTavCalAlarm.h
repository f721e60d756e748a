#pragma once

#include "storage/AlarmRecord.h"
#include "storage/EventRecord.h"
#include "othercalendars/CalendarItems.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class AppState;
class DesktopNotifier;
class KeyboardGrace;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class WavePlayer;

// The window of one fired alarm, daily or event. One is created per firing; it
// stays until the user answers it and then deletes itself.
class frmTavCalAlarm : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char* DesignTitle = "Tavrin Calendar Alarm";

    // How the window plays its sound; PlayWaveAndWait unless a test says otherwise.
    using SoundPlayer = std::function<void(WavePlayer& player, const QString& path)>;

    explicit frmTavCalAlarm(AppState& state, QWidget* parent = nullptr);
    ~frmTavCalAlarm() override;

    void setSoundPlayer(SoundPlayer player) { m_soundPlayer = std::move(player); }

    // Snooze choices in minutes; the last one chosen is remembered.
    static constexpr int SnoozeChoices[] = {5, 10, 15, 30, 60};
    static constexpr int DefaultSnoozeMinutes = 10;
    static constexpr const char* SnoozeSection = "Extras";
    static constexpr const char* SnoozeKey = "SnoozeMinutes";

    // Before FireAlarm: the wall-clock minute the alarm was due and how late
    // it rings; a late alarm's window says so.
    void setDue(qint64 dueMinute, qint64 minutesLate);
    // Before FireAlarm: the window opens without its sound.
    void setSilent(bool silent) { m_silent = silent; }
    // Before FireAlarm: also post a desktop notification there.
    void setNotifier(DesktopNotifier* notifier);
    // Before FireAlarm: show this record instead of the table's (a snoozed
    // alarm rings as it was when it was snoozed).
    void useRecord(const AlarmRecord& alarm);
    void useRecord(const EventRecord& event);
    // Before FireAlarm: the other calendar's reminder this window rings for.
    void useReminder(const OtherReminder& reminder) { m_reminder = reminder; }
    const OtherReminder& reminder() const { return m_reminder; }

    const AlarmRecord& alarmRecord() const { return m_alarm; }
    const EventRecord& eventRecord() const { return m_event; }
    bool isSilent() const { return m_silent; }
    quint64 notification() const { return m_notification; }

    // Fills, shows and raises the window, then plays the alarm's sound to its
    // end while events are processed. Returns when the sound has ended (or the
    // window was answered meanwhile); the window stays open.
    void FireAlarm(qint16 AlarmID, qint16 AlarmTypeIn);

    qint16 alarmId() const { return m_alarmId; }
    qint16 alarmKind() const { return m_alarmKind; }
    bool isFiring() const { return m_firing; }
    WavePlayer& player() { return *MMCon; }
    // Keeps keys typed in the first moment from answering the window.
    KeyboardGrace* keyGrace() const { return m_keyGrace; }

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblAlarmInfo = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdDisable = nullptr;
    QLabel* lblLate = nullptr;
    QPushButton* cmdSnooze = nullptr;
    QComboBox* cboSnooze = nullptr;

signals:
    // The window was answered (Ok, Disable, Snooze or the close box).
    void answered();
    // Snooze: the alarm is to ring again in this many minutes.
    void snoozeRequested(int minutes);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void cmdOk_Click();
    void cmdDisable_Click();
    void cmdSnooze_Click();
    void notifyDesktop(const QString& timeText, const QString& message);
    void nothingToDisable();
    void disableDailyAlarm();
    void disableEventAlarm();
    void bringToFront();
    void attachToTopModal();
    void stopSound();

    AppState& m_state;
    WavePlayer* MMCon = nullptr;
    KeyboardGrace* m_keyGrace = nullptr;
    SoundPlayer m_soundPlayer;
    qint16 m_alarmId = 0;
    qint16 m_alarmKind = 0;
    // The record as it was when the alarm fired: Disable looks for this record,
    // not for whatever sits at the number by then.
    AlarmRecord m_alarm;
    EventRecord m_event;
    OtherReminder m_reminder;
    bool m_firing = false;
    bool m_answered = false;
    bool m_silent = false;
    bool m_snapshot = false;
    QPointer<DesktopNotifier> m_notifier;
    quint64 m_notification = 0;
};
