#include "XEmbedIcon.h"
#include "TrayLog.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cstdlib>
#include <xcb/xcb.h>

#include "XcbDisplay.h"

namespace {

constexpr quint32 kRequestDock = 0;
constexpr quint32 kXEmbedMapped = 1;

xcb_atom_t atom(xcb_connection_t* c, const QByteArray& name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(name.size()), name.constData()), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

xcb_screen_t* xScreen(xcb_connection_t* c)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int n = XcbDisplay::screenNumber(); n > 0 && it.rem; --n)
        xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

xcb_window_t trayOwner(xcb_connection_t* c)
{
    const xcb_atom_t selection = atom(c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(XcbDisplay::screenNumber()));
    if (selection == XCB_ATOM_NONE)
        return XCB_WINDOW_NONE;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return owner;
}

// Whether the tray asks its icons for a visual with an alpha channel.
bool trayWantsAlpha(xcb_connection_t* c, xcb_window_t owner)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, owner, atom(c, "_NET_SYSTEM_TRAY_VISUAL"), XCB_ATOM_VISUALID, 0, 1), nullptr);
    xcb_visualid_t visual = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        visual = *static_cast<const xcb_visualid_t*>(xcb_get_property_value(reply));
    std::free(reply);
    const xcb_screen_t* screen = visual ? xScreen(c) : nullptr;
    if (!screen)
        return false;
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == visual)
                return d.data->depth == 32;
        }
    }
    return false;
}

// A window of depth 24 may read back with anything in its pixels' unused
// byte, which would otherwise pass for alpha.
QImage opaque(QImage image)
{
    if (image.depth() != 32)
        return image;
    image.reinterpretAsFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xff000000u;
    }
    return image;
}

int buttonNumber(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 0;
}

int slotOf(int button)
{
    return button == 1 ? 0 : button == 2 ? 1 : button == 4 ? 2 : -1;
}

} // namespace

XEmbedIcon::XEmbedIcon()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
{
    // Tips show although the icon's window is never the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The name and class the program's other windows bear.
    setWindowTitle(QCoreApplication::applicationName());
    // An icon never keeps the program running, nor ends it.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Trays size their icons themselves; some take the size the window asks
    // for as its width. 22 is the usual tray icon size.
    const QSize usual(22, 22);
    resize(usual);
    setMinimumSize(usual);
}

XEmbedIcon::~XEmbedIcon()
{
    if (m_docking)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void XEmbedIcon::setIcon(const QIcon& icon)
{
    m_icon = icon;
    update();
}

bool XEmbedIcon::dock()
{
    xcb_connection_t* c = XcbDisplay::connection();
    if (!c)
        return false;
    const xcb_window_t owner = trayOwner(c);
    if (owner == XCB_WINDOW_NONE)
        return false;
    if (!testAttribute(Qt::WA_WState_Created)) {
        // The visual is chosen when the window is made.
        m_translucent = trayWantsAlpha(c, owner);
        setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    }
    const auto window = xcb_window_t(winId());
    if (!m_translucent) {
        // The tray's own background shows through wherever the picture is clear.
        const quint32 parentRelative = XCB_BACK_PIXMAP_PARENT_RELATIVE;
        xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXMAP, &parentRelative);
    }
    const xcb_atom_t info = atom(c, "_XEMBED_INFO");
    const quint32 infoValue[2] = {0, kXEmbedMapped};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, info, info, 32, 2, infoValue);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = owner;
    message.type = atom(c, "_NET_SYSTEM_TRAY_OPCODE");
    message.data.data32[0] = XCB_CURRENT_TIME;
    message.data.data32[1] = kRequestDock;
    message.data.data32[2] = window;
    if (!m_docking) {
        m_docking = true;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    xcb_send_event(c, 0, owner, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    qCDebug(lcTray, "window %u asks tray %u to dock it", unsigned(window), unsigned(owner));
    return true;
}

bool XEmbedIcon::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_docking || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_REPARENT_NOTIFY)
        return false;
    const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
    if (reparent->window != xcb_window_t(internalWinId()))
        return false;
    xcb_connection_t* c = XcbDisplay::connection();
    const xcb_screen_t* screen = c ? xScreen(c) : nullptr;
    if (screen && reparent->parent != screen->root) {
        // In the tray now; Qt learns of it after this event.
        qCDebug(lcTray, "window %u docked in %u", unsigned(reparent->window), unsigned(reparent->parent));
        m_docking = false;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        QMetaObject::invokeMethod(this, &QWidget::show, Qt::QueuedConnection);
    }
    return false;
}

QRect XEmbedIcon::screenGeometry() const
{
    xcb_connection_t* c = XcbDisplay::connection();
    if (!c || !isVisible() || !testAttribute(Qt::WA_WState_Created))
        return {};
    const xcb_screen_t* screen = xScreen(c);
    if (!screen)
        return {};
    // Qt learns nothing of moves of the tray itself; the server knows.
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(internalWinId()), screen->root, 0, 0), nullptr);
    if (!reply)
        return {};
    const QRect where(reply->dst_x, reply->dst_y, width(), height());
    std::free(reply);
    return where;
}

void XEmbedIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_translucent) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (xcb_connection_t* c = XcbDisplay::connection()) {
        // What the tray shows under the window, read back after the server
        // has drawn it there; the picture goes over it.
        const auto window = xcb_window_t(internalWinId());
        xcb_clear_area(c, 0, window, 0, 0, 0, 0);
        if (QScreen* s = screen()) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, opaque(s->grabWindow(window).toImage()));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    }
    if (m_icon.isNull())
        return;
    const QPixmap picture = m_icon.pixmap(size());
    if (picture.isNull())
        return;
    // Scaled up too: a tray that gives more room than the picture has.
    const QSize shown = picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture);
}

void XEmbedIcon::press(QMouseEvent* event)
{
    const int button = buttonNumber(event->button());
    const int slot = slotOf(button);
    if (slot < 0)
        return;
    // Qt may give the second press of a double click both as a press and
    // as a double click: one press it is.
    const quint64 time = event->timestamp();
    if (time && time == m_lastPressTime[slot])
        return;
    m_lastPressTime[slot] = time;
    emit pressed(button, time);
}

void XEmbedIcon::mousePressEvent(QMouseEvent* event)
{
    press(event);
    event->accept();
}

void XEmbedIcon::mouseDoubleClickEvent(QMouseEvent* event)
{
    press(event);
    event->accept();
}

void XEmbedIcon::mouseReleaseEvent(QMouseEvent* event)
{
    if (const int button = buttonNumber(event->button()))
        emit released(button);
    event->accept();
}

void XEmbedIcon::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Another piece of the tray's background lies under it now.
    update();
    emit placed();
}

void XEmbedIcon::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The server keeps what was drawn at the old size and asks for nothing.
    update();
    emit placed();
}

void XEmbedIcon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit placed();
}
