#pragma once

#include <QDialog>
#include <functional>

class AppState;
class QListWidget;
class QPushButton;
class frmAlarmSet;

// "Daily Alarm Setup": the list of daily alarms with Add, Edit and Delete.
// Works on the alarm table directly; only "Close" writes the file.
class frmCalAlarms : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxAlarms = 100;

    explicit frmCalAlarms(AppState& state, QWidget* parent = nullptr);

    // Called with every editor before it opens; lets tests reach it.
    void setEditorHook(std::function<void(frmAlarmSet&)> hook) { m_editorHook = std::move(hook); }

    void FillAlarmList();

    QListWidget* lstAlarms = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void cmdAdd_Click();
    void cmdChange_Click();
    void cmdDelete_Click();
    void Command1_Click();
    void lstAlarms_SelectionChanged();
    void refreshKeepingSelection();
    void editAlarm(int slot, bool newEntry);

    AppState& m_state;
    std::function<void(frmAlarmSet&)> m_editorHook;
};
