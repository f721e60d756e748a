#pragma once

#include "ClockLoop.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class AppState;
class QTimer;
class QLabel;

// The main window: the calendar window, and the owner of everything that runs
// in the background (clock timer, tray icons, menus, chime player).
class TavrinCal : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr const char* DesignCaption = "Tavrin Calendar";

    explicit TavrinCal(AppState& state, QWidget* parent = nullptr);
    ~TavrinCal() override;

    // The start-up sequence (the load handler).
    void Form_Load();

    // The program's own exit: close for good, then end the process at once.
    void ExitProgram();
    // Close for any reason other than the user's close box (logout, SIGTERM):
    // the close proceeds and the process ends as with the exit command.
    void CloseForOtherReason();

    // How the process ends; tests replace it.
    void setProcessExit(std::function<void(int)> exitFn) { m_processExit = std::move(exitFn); }

    static QString captionFor(const QString& editionText);

    AppState& state() const { return m_state; }
    ClockLoop& clockLoop() { return *m_clockLoop; }
    QTimer* Timer1() const { return m_timer1; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1_Timer();
    void Form_Unload();
    void showTime();

    AppState& m_state;
    QTimer* m_timer1 = nullptr;
    QLabel* m_timePanel = nullptr;
    std::unique_ptr<ClockLoop> m_clockLoop;
    bool m_closingForGood = false;
    bool m_unloaded = false;
    std::function<void(int)> m_processExit;
};
