#include "TrayControlRelay.h"

TrayControlRelay::TrayControlRelay(int index, QObject* control, QObject* parent)
    : QObject(parent)
    , m_index(index)
{
    // By name: the program compiles against no header of the control's class.
    connect(control, SIGNAL(MouseClick(int)), this, SLOT(onMouseClick(int)));
    connect(control, SIGNAL(MouseDblClick(int)), this, SLOT(onMouseDblClick(int)));
}
