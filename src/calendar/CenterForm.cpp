#include "CenterForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void CenterForm(QWidget* w, QScreen* screen)
{
    if (!w || (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = w->frameGeometry().size();
    const int left = area.left() + (area.width() - frame.width()) / 2;
    // A window taller than the area keeps its title bar on it.
    const int top = qMax(area.top(), area.top() + (area.height() - frame.height()) / 2);
    if (QWindow* window = w->windowHandle())
        window->setScreen(screen);
    w->move(left, top);
}
