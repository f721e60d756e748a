#pragma once

#include <QLabel>

// A status bar panel that reports clicks. A panel made a control is reached
// with Tab as well, shows when it has the focus, and takes Space or Enter as
// a click; screen readers see it as a button.
class StatusPanel : public QLabel
{
    Q_OBJECT
public:
    StatusPanel(int index, QWidget* parent = nullptr);
    int index() const { return m_index; }

    void makeControl(const QString& accessibleName);
    bool isControl() const { return m_control; }
    // A panel that switches something on and off (a toggle button).
    void setCheckable(bool checkable) { m_checkable = checkable; }
    bool isCheckable() const { return m_checkable; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }

signals:
    void clicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
    bool m_control = false;
    bool m_checkable = false;
    bool m_checked = false;
};
