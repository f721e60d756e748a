#pragma once

#include "alarms/AlarmRecord.h"
#include "events/EventRecord.h"

#include <QDialog>
#include <functional>

class AppState;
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

    // Fills, shows and raises the window, then plays the alarm's sound to its
    // end while events are processed. Returns when the sound has ended (or the
    // window was answered meanwhile); the window stays open.
    void FireAlarm(qint16 AlarmID, qint16 AlarmTypeIn);

    qint16 alarmId() const { return m_alarmId; }
    qint16 alarmKind() const { return m_alarmKind; }
    bool isFiring() const { return m_firing; }
    WavePlayer& player() { return *MMCon; }

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblAlarmInfo = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdDisable = nullptr;

signals:
    // The window was answered (Ok, Disable or the close box).
    void answered();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void cmdOk_Click();
    void cmdDisable_Click();
    void disableDailyAlarm();
    void disableEventAlarm();
    void bringToFront();
    void attachToTopModal();
    void stopSound();

    AppState& m_state;
    WavePlayer* MMCon = nullptr;
    SoundPlayer m_soundPlayer;
    qint16 m_alarmId = 0;
    qint16 m_alarmKind = 0;
    // The record as it was when the alarm fired: Disable looks for this record,
    // not for whatever sits at the number by then.
    AlarmRecord m_alarm;
    EventRecord m_event;
    bool m_firing = false;
    bool m_answered = false;
};
