#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// Keeps the keyboard away from a window that comes up by itself (an alarm)
// for a moment after it appears on the screen: an Enter, a blank or an access
// key the user was typing for another program must not answer it. Mouse
// clicks reach it at once. Each showing holds the keys again.
class KeyboardGrace : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultMs = 1000;

    explicit KeyboardGrace(QWidget* window, int ms = DefaultMs);
    ~KeyboardGrace() override;

    // Whether keys are kept from the window now.
    bool holding() const { return m_holding; }

signals:
    // The window has been on the screen long enough: keys reach it again.
    void released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hold();
    void release();
    bool belongsToWindow(QObject* object) const;

    QPointer<QWidget> m_window;
    QTimer m_timer;
    bool m_holding = false;
};
