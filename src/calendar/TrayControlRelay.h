#pragma once

#include <QObject>

// Receives one tray control's mouse events by signal name and passes them on
// with the control's index, as a control array does.
class TrayControlRelay : public QObject
{
    Q_OBJECT
public:
    TrayControlRelay(int index, QObject* control, QObject* parent);

signals:
    void mouseClick(int index, int button);
    void mouseDblClick(int index, int button);

private slots:
    void onMouseClick(int button) { emit mouseClick(m_index, button); }
    void onMouseDblClick(int button) { emit mouseDblClick(m_index, button); }

private:
    int m_index;
};
