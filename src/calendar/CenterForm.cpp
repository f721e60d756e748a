#include "CenterForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QMargins frameMargins(const QWidget* w)
{
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void centre(QWidget* w, QScreen* screen)
{
    const QRect area = screen->availableGeometry();
    const QSize frame = w->frameGeometry().size();
    const int left = area.left() + (area.width() - frame.width()) / 2;
    // A window taller than the area keeps its title bar on it.
    const int top = qMax(area.top(), area.top() + (area.height() - frame.height()) / 2);
    if (QWindow* window = w->windowHandle())
        window->setScreen(screen);
    w->move(left, top);
}

// A window manager frames a window only after it is first shown, so a window
// centred before that sits half a title bar low: centre it again once the
// frame it gets is known. A frame put around the window where it stands moves
// nothing, so the check is made again when the window is painted or activated.
class CentreOnNewFrame : public QObject
{
public:
    static constexpr const char* Name = "centreOnNewFrame";

    explicit CentreOnNewFrame(QWidget* w)
        : QObject(w)
    {
        setObjectName(QLatin1String(Name));
        w->installEventFilter(this);
    }
    void centred(QWidget* w, QScreen* screen)
    {
        m_screen = screen;
        m_frame = frameMargins(w);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Paint
            || type == QEvent::WindowActivate) {
            auto* w = static_cast<QWidget*>(watched);
            const QMargins frame = frameMargins(w);
            if (m_screen && w->isVisible() && frame != m_frame
                && !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
                m_frame = frame;
                centre(w, m_screen);
            }
        }
        return false;
    }

private:
    QPointer<QScreen> m_screen;
    QMargins m_frame;
};

} // namespace

void CenterForm(QWidget* w, QScreen* screen)
{
    if (!w || (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    centre(w, screen);
    // Found by name: the class has no meta-object of its own to cast by.
    auto* again = static_cast<CentreOnNewFrame*>(
        w->findChild<QObject*>(QLatin1String(CentreOnNewFrame::Name), Qt::FindDirectChildrenOnly));
    if (!again)
        again = new CentreOnNewFrame(w);
    again->centred(w, screen);
}
