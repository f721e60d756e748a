#pragma once

#include <QLabel>

// A status bar panel that reports clicks.
class StatusPanel : public QLabel
{
    Q_OBJECT
public:
    StatusPanel(int index, QWidget* parent = nullptr);
    int index() const { return m_index; }

signals:
    void clicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
};
