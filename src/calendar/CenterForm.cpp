#include "CenterForm.h"

#include "platform/ScreenMetrics.h"

#include <QWidget>

void CenterForm(QWidget* w)
{
    if (!w || (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return;
    const QSize screen = ScreenMetrics::screenSize();
    const QSize frame = w->frameGeometry().size();
    w->move((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
}
