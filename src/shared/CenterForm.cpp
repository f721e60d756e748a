#include "CenterForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Shown but not yet on the screen, a window has no frame yet, and asking for
// it then (frameGeometry(), pos(), move()) makes Qt keep "no frame" for good.
bool awaitingFrame(const QWidget* w)
{
    return w->isVisible() && !(w->windowHandle() && w->windowHandle()->isExposed());
}

QMargins frameMargins(const QWidget* w)
{
    if (awaitingFrame(w))
        return QMargins();
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void centre(QWidget* w, QScreen* screen)
{
    if (awaitingFrame(w))
        return; // done once it is on the screen, see below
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
// frame it gets is known: once the window is on the screen, at its first
// move, paint or activation, or on a timer for a few seconds after each
// showing (a frame put around the window where it stands moves nothing).
class CentreOnNewFrame : public QObject
{
public:
    static constexpr const char* Name = "centreOnNewFrame";
    static constexpr int WatchMs = 50;
    static constexpr int WatchTicks = 100;

    explicit CentreOnNewFrame(QWidget* w)
        : QObject(w)
        , m_window(w)
    {
        setObjectName(QLatin1String(Name));
        w->installEventFilter(this);
        m_watch.setInterval(WatchMs);
        connect(&m_watch, &QTimer::timeout, this, [this] {
            // A window of fixed size is watched on: its size may come after its frame.
            const bool fixedSize = m_window->minimumSize() == m_window->maximumSize();
            if ((recentreIfFramed() && !fixedSize) || ++m_ticks >= WatchTicks)
                m_watch.stop();
        });
    }
    void centred(QScreen* screen)
    {
        m_screen = screen;
        m_frame = frameMargins(m_window);
        m_size = m_window->size();
        watch();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Paint
            || type == QEvent::WindowActivate)
            recentreIfFramed();
        if (type == QEvent::Show)
            watch();
        return false;
    }

private:
    void watch()
    {
        m_ticks = 0;
        m_watch.start();
    }
    bool recentreIfFramed()
    {
        QWidget* w = m_window;
        if (!m_screen || !w->isVisible() || awaitingFrame(w))
            return false;
        const QMargins frame = frameMargins(w);
        // A window the user cannot resize that changes size soon after it
        // is shown was centred before its size was known (seen on KWin at
        // the first showing: the top left corner at the screen's centre).
        const bool fixedSize = w->minimumSize() == w->maximumSize();
        const bool resized = fixedSize && m_watch.isActive() && w->size() != m_size;
        if ((frame == m_frame && !resized)
            || (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
            return false;
        m_frame = frame;
        m_size = w->size();
        centre(w, m_screen);
        return true;
    }

    QWidget* m_window;
    QPointer<QScreen> m_screen;
    QMargins m_frame;
    QSize m_size;
    QTimer m_watch;
    int m_ticks = 0;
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
    again->centred(screen);
}
