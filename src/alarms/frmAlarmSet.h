#pragma once

#include <QDialog>
#include <functional>

class AppState;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class WavePlayer;

// "Daily Alarm Properties": edits one slot of the alarm table in place.
//
// A new alarm is kept here, outside the table, until it is saved: whatever
// writes the alarm file meanwhile (an alarm window disabling its alarm) must
// not write an unfinished, blank alarm.
class frmAlarmSet : public QDialog
{
    Q_OBJECT
public:
    // The open-file dialog: returns the chosen path, or "" when cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& startFile)>;
    using SoundPlayer = std::function<void(WavePlayer& player, const QString& path)>;

    explicit frmAlarmSet(AppState& state, QWidget* parent = nullptr);

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setSoundPlayer(SoundPlayer player) { m_playSound = std::move(player); }

    // Loads the slot into the controls and shows the editor modally; returns
    // when Save has written the slot or Cancel has left it. With NewEntryIn
    // the editor starts from a blank alarm that Save appends to the table.
    void SetAlarm(qint16 AlarmID, bool NewEntryIn = false);

    // The file dialog "&Browse..." opens by default.
    static QString chooseWaveFile(QWidget* parent, const QString& startFile);

    QGroupBox* fraEnabled = nullptr;
    QRadioButton* optEnabled[2] = {};
    QGroupBox* Frame1 = nullptr;
    QTimeEdit* dtpTime = nullptr;
    QGroupBox* fraDOW = nullptr;
    QCheckBox* chkWeekDay[7] = {};
    QGroupBox* Frame4 = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLineEdit* txtSound = nullptr;
    QPushButton* cmdSoundBrowse = nullptr;
    QPushButton* cmdSoundPlay = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdSoundBrowse_Click();
    void cmdSoundPlay_Click();
    void txtSound_Change();
    void alarmsChanged();

    AppState& m_state;
    WavePlayer* MMCon = nullptr;
    FileChooser m_chooseFile;
    SoundPlayer m_playSound;
    qint16 m_alarmId = 0;
    bool m_newEntry = false;
    qint16 m_shownEnabled = 0; // the table's Enabled as the controls last took it
    bool m_done = false;
};
