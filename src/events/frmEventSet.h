#pragma once

#include "storage/EventRecord.h"

#include <QDialog>
#include <functional>
#include <memory>

class AppState;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class WavePlayer;

// "Event Properties": edits one event of the table and saves it at once.
//
// An event being added is kept here, outside the table, until it is saved: a
// save made meanwhile by someone else (an alarm window disabling an alarm)
// rewrites the file from the table and must not write an unfinished event, and
// the reload that follows it would renumber the slots anyway.
class frmEventSet : public QDialog
{
    Q_OBJECT
public:
    // Longest text a record can hold: its length is stored in 16 bits.
    static constexpr int MaxTextBytes = 65535;

    // Asks for an existing wave file; returns "" when cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& startFile)>;

    explicit frmEventSet(AppState& state, QWidget* parent = nullptr);
    ~frmEventSet() override;

    void setVisible(bool visible) override;

    // Shows the editor modally for slot EventIDIn and returns when it has closed.
    // With NewEventIn the slot is the one Add has just appended as the last slot:
    // it is taken out of the table at once and appended again only by "Sa&ve", so
    // "Cancel" leaves the table exactly as it was before Add.
    void SetEvent(qint16 EventIDIn, bool NewEventIn);

    // Replaces the file dialog of "&Browse..." (tests).
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    WavePlayer& player() const { return *MMCon; }
    static QString chooseWaveFile(QWidget* parent, const QString& startFile);

    qint16 EventID = 0;
    bool NewEvent = false;

    QDateEdit* dtpEDate = nullptr;
    QTimeEdit* dtpETime = nullptr;
    QRadioButton* optAlarm[2] = {nullptr, nullptr}; // 0 "Disabled", 1 "Enabled"
    QPlainTextEdit* txtDesc = nullptr;
    QLineEdit* txtASound = nullptr;
    QPushButton* cmdSoundBrowse = nullptr;
    QPushButton* cmdSoundPlay = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    // Any way of leaving other than "Sa&ve" (Esc, the window manager) is "Cancel".
    void reject() override;

private:
    void txtASound_Change(const QString& text);
    void cmdSoundBrowse_Click();
    void cmdSoundPlay_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    EventRecord recordFromControls() const;
    bool checkTextLength(const QString& what, const QString& text);

    AppState& m_state;
    EventRecord m_draft; // the new event while it is not yet in the table
    FileChooser m_fileChooser;
    std::unique_ptr<WavePlayer> MMCon;
};
