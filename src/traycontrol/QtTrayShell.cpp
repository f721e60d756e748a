#include "QtTrayShell.h"

#include <QElapsedTimer>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyleHints>

#include <xcb/xcb.h>

TrayShell::~TrayShell() = default;

void TrayShell::SetIconMenu(quintptr, quint32, QMenu*) {}

void TrayShell::WindowDestroyed(quintptr) {}

QRect TrayShell::IconGeometry(quintptr, quint32) const
{
    return {};
}

namespace {

QHash<quintptr, ShellWindow*>& windows()
{
    static QHash<quintptr, ShellWindow*> map;
    return map;
}

quintptr nextHandle()
{
    static quintptr next = 0x10000;
    next += 4;
    return next;
}

// The X screen number from DISPLAY (":1.0" → 0).
int screenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.lastIndexOf('.');
    if (colon < 0 || dot < colon)
        return 0;
    bool ok = false;
    const int n = display.mid(dot + 1).toInt(&ok);
    return ok ? n : 0;
}

// Two pictures are the same when they draw the same at tray sizes; the
// program builds a fresh picture object every second for an unchanged date.
bool samePicture(const QIcon& a, const QIcon& b)
{
    if (a.cacheKey() == b.cacheKey())
        return true;
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    for (int size : {16, 22, 32}) {
        if (a.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32)
            != b.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32))
            return false;
    }
    return true;
}

// QSystemTrayIcon refuses to show without a picture; an icon added before
// its picture is set shows as an empty square, as the shell would.
QIcon blankPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

} // namespace

ShellWindow::ShellWindow(Handler handler)
    : m_handle(nextHandle())
    , m_handler(std::move(handler))
{
    windows().insert(m_handle, this);
}

ShellWindow::~ShellWindow()
{
    windows().remove(m_handle);
}

bool ShellWindow::Send(quintptr hWnd, quint32 message, quint32 lParam)
{
    ShellWindow* window = windows().value(hWnd);
    if (!window || !window->m_handler)
        return false;
    window->m_handler(message, lParam);
    return true;
}

QtTrayShell::QtTrayShell(QObject* parent)
    : QObject(parent)
{
}

QtTrayShell::~QtTrayShell() = default;

QtTrayShell* QtTrayShell::instance()
{
    // Lives as long as the process: controls may be destroyed after the
    // application object, and each still tells the shell its window is gone.
    static QtTrayShell* shell = new QtTrayShell;
    return shell;
}

void QtTrayShell::SetDoubleClickTimeSource(std::function<int()> source)
{
    m_doubleClickTime = std::move(source);
}

bool QtTrayShell::XEmbedHostPresent()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // The selection's atom never changes for a connection: intern it once.
    static xcb_connection_t* internedFor = nullptr;
    static xcb_atom_t selection = XCB_NONE;
    if (internedFor != connection || selection == XCB_NONE) {
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber());
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, quint16(name.size()), name.constData()), nullptr);
        if (!atom)
            return false;
        selection = atom->atom;
        internedFor = connection;
        free(atom);
    }
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool present = owner && owner->owner != XCB_NONE;
    free(owner);
    return present;
}

bool QtTrayShell::StatusNotifierHostPresent()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    if (!bus.interface()->isServiceRegistered(watcher))
        return false;
    QDBusInterface iface(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return iface.property("IsStatusNotifierHostRegistered").toBool();
}

bool QtTrayShell::HostPresent()
{
    // The clock loop modifies every icon each second; asking the X server or
    // the bus once per burst of requests keeps an idle program quiet, and a
    // host that goes away is still noticed within a fraction of a second.
    static QElapsedTimer checkedAt;
    static bool present = false;
    if (!checkedAt.isValid() || checkedAt.elapsed() > 200) {
        present = XEmbedHostPresent() || StatusNotifierHostPresent();
        checkedAt.start();
    }
    return present;
}

QSystemTrayIcon* QtTrayShell::TrayIconOf(quintptr hWnd, quint32 uID) const
{
    const auto it = m_entries.find(Key(hWnd, uID));
    return it == m_entries.end() ? nullptr : it->second.icon.get();
}

QRect QtTrayShell::IconGeometry(quintptr hWnd, quint32 uID) const
{
    const auto it = m_entries.find(Key(hWnd, uID));
    if (it == m_entries.end() || !it->second.added || !it->second.icon)
        return {};
    return it->second.icon->geometry();
}

void QtTrayShell::applyPicture(Entry& entry, const NotifyRecord& record, bool force)
{
    const bool changed = !samePicture(entry.picture, record.icon);
    entry.hIcon = record.hIcon;
    entry.picture = record.icon;
    if (!force && !changed)
        return;
    entry.icon->setIcon(record.icon.isNull() ? blankPicture() : record.icon);
    if (!force)
        ++m_requests;
}

void QtTrayShell::applyTip(Entry& entry, const NotifyRecord& record, bool force)
{
    const QString tip = TipFieldText(record.szTip);
    if (!force && tip == entry.tip)
        return;
    entry.tip = tip;
    entry.icon->setToolTip(tip);
    if (!force)
        ++m_requests;
}

bool QtTrayShell::NotifyIcon(quint32 message, const NotifyRecord& record)
{
    const Key key(record.hWnd, record.uID);
    Entry& entry = m_entries[key];
    switch (message) {
    case NIM_ADD: {
        if (entry.added || !HostPresent())
            return false;
        if (!entry.icon) {
            // Qt prefers StatusNotifierItem when a host is registered and
            // keeps its choice for the whole process.
            if (!m_protocolKnown) {
                m_sni = StatusNotifierHostPresent();
                m_protocolKnown = true;
            }
            entry.icon = std::make_unique<QSystemTrayIcon>();
            connect(entry.icon.get(), &QSystemTrayIcon::activated, this,
                    [this, key](QSystemTrayIcon::ActivationReason reason) {
                        Activate(key.first, key.second, reason);
                    });
        }
        entry.callbackMessage = record.uCallbackMessage;
        // The add itself carries picture and tip; it is one request.
        if (record.uFlags & NIF_ICON)
            applyPicture(entry, record, true);
        else if (entry.icon->icon().isNull())
            entry.icon->setIcon(blankPicture());
        if (record.uFlags & NIF_TIP)
            applyTip(entry, record, true);
        if (m_sni && entry.menu)
            entry.icon->setContextMenu(entry.menu);
        entry.icon->show();
        entry.added = true;
        ++m_requests;
        return true;
    }
    case NIM_MODIFY: {
        if (!entry.added)
            return false;
        if (!HostPresent()) {
            // The host is gone and took the icon with it.
            entry.icon->hide();
            entry.added = false;
            return false;
        }
        if (record.uFlags & NIF_MESSAGE)
            entry.callbackMessage = record.uCallbackMessage;
        if (record.uFlags & NIF_ICON)
            applyPicture(entry, record, false);
        if (record.uFlags & NIF_TIP)
            applyTip(entry, record, false);
        return true;
    }
    case NIM_DELETE: {
        if (!entry.added)
            return false;
        entry.icon->hide();
        entry.added = false;
        ++m_requests;
        return true;
    }
    default:
        return false;
    }
}

void QtTrayShell::SetIconMenu(quintptr hWnd, quint32 uID, QMenu* menu)
{
    Entry& entry = m_entries[Key(hWnd, uID)];
    entry.menu = menu;
    if (entry.icon && m_sni)
        entry.icon->setContextMenu(menu);
}

void QtTrayShell::WindowDestroyed(quintptr hWnd)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->first.first == hWnd)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

void QtTrayShell::send(const Key& key, quint32 mouseMessage)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end() || !it->second.added)
        return;
    ShellWindow::Send(key.first, it->second.callbackMessage, mouseMessage);
}

void QtTrayShell::Activate(quintptr hWnd, quint32 uID, QSystemTrayIcon::ActivationReason reason)
{
    const Key key(hWnd, uID);
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    Entry& entry = it->second;
    const int doubleClickTime = m_doubleClickTime
        ? m_doubleClickTime()
        : QGuiApplication::styleHints()->mouseDoubleClickInterval();
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (entry.lastLeftPress.isValid() && entry.lastLeftPress.elapsed() <= doubleClickTime) {
            entry.lastLeftPress.invalidate();
            send(key, WM_LBUTTONDBLCLK);
            send(key, WM_LBUTTONUP);
        } else {
            entry.lastLeftPress.start();
            send(key, WM_LBUTTONDOWN);
            send(key, WM_LBUTTONUP);
        }
        break;
    case QSystemTrayIcon::DoubleClick:
        entry.lastLeftPress.invalidate();
        send(key, WM_LBUTTONDBLCLK);
        send(key, WM_LBUTTONUP);
        break;
    case QSystemTrayIcon::Context:
        send(key, WM_RBUTTONDOWN);
        send(key, WM_RBUTTONUP);
        break;
    case QSystemTrayIcon::MiddleClick:
        send(key, WM_MBUTTONDOWN);
        send(key, WM_MBUTTONUP);
        break;
    default:
        break;
    }
}
