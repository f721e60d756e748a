/*
 * Keeps a cached view of the tray hosts: the X window that owns the tray selection, and the bus
 * name and program of the StatusNotifierItem watcher. The constructor subscribes to changes on
 * both sides and then takes one snapshot; from then on the native event filter and the bus signal
 * keep the fields current. Both of those paths store the new state before they emit changed(), so
 * a slot reads fresh values, while the snapshot itself emits nothing.
 */
#include "TrayHostWatch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include "XcbDisplay.h"

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

TrayHostWatch* TrayHostWatch::instance()
{
    // Lives as long as the process, like the shell that asks it.
    static TrayHostWatch* watch = new TrayHostWatch;
    return watch;
}

TrayHostWatch::TrayHostWatch()
{
    watchXEmbed();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        m_serviceWatcher = new QDBusServiceWatcher(kWatcher, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_serviceWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& owner) { watcherOwnerChanged(owner); });
    }
    // Asked after the subscriptions, so a host that starts in between is either found here or
    // reported as a change.
    refresh();
}

void TrayHostWatch::watchXEmbed()
{
    xcb_connection_t* c = XcbDisplay::connection();
    if (!c)
        return;
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(XcbDisplay::screenNumber());
    // The 0 (only_if_exists) has the server create the atom when no tray has run yet, so a tray
    // that starts later can still be matched.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(name.size()), name.constData()), nullptr);
    if (!atom)
        return;
    // Kept even when XFixes turns out to be missing below: refresh() needs just the atom to read
    // the owner.
    m_selection = atom->atom;
    free(atom);
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!ext || !ext->present)
        return;
    m_xfixesEvent = ext->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    // XFixes wants the client to announce its version before other requests; the answer itself is
    // not used.
    free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (int n = XcbDisplay::screenNumber(); n > 0 && it.rem; --n)
        xcb_screen_next(&it);
    if (!it.rem)
        return;
    xcb_xfixes_select_selection_input(c, it.data->root, m_selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(c);
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_xembedWatched = true;
}

void TrayHostWatch::refresh()
{
    // Counts one for the X and bus questions together. programOf() adds its own, so a refresh that
    // finds a watcher raises the count by 2.
    ++m_queries;
    if (xcb_connection_t* c = XcbDisplay::connection(); c && m_selection) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr);
        m_xembedOwner = owner ? owner->owner : 0;
        free(owner);
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    QString owner;
    if (bus.isConnected() && bus.interface()) {
        const QDBusReply<QString> reply = bus.interface()->serviceOwner(kWatcher);
        // A name nobody owns gives an error reply; owner then stays empty, which reads as no
        // watcher.
        if (reply.isValid())
            owner = reply.value();
    }
    m_watcherOwner = owner;
    m_watcherProgram = owner.isEmpty() ? QString() : programOf(owner);
}

bool TrayHostWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_xembedWatched || eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by a client, so it is masked off before the comparison.
    if ((event->response_type & 0x7f) != m_xfixesEvent)
        return false;
    auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != m_selection)
        return false;
    // The other two subtypes say that the owner's window or client went away, so they count as
    // owner 0 whatever the event carries.
    const quint32 owner = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER ? notify->owner : 0;
    if (owner != m_xembedOwner) {
        const bool wasPresent = xembedPresent();
        m_xembedOwner = owner;
        // A new owner replacing the old one is a restart too.
        if (wasPresent != xembedPresent() || owner != 0)
            emit changed();
    }
    return false;
}

QString TrayHostWatch::programOf(const QString& busName)
{
    ++m_queries;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.interface())
        return {};
    const QDBusReply<uint> pid = bus.interface()->servicePid(busName);
    if (!pid.isValid())
        return {};
    // The name it was started by: a process's own name is cut to 15
    // characters. Xfce runs its tray in a plugin wrapper process.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid.value()));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    const QByteArray args = cmdline.readAll();
    if (args.contains("/xfce4/panel/"))
        return QStringLiteral("xfce4-panel");
    // Arguments are separated by NUL bytes: "/usr/bin/gnome-shell\0--replace\0" is cut to its
    // first argument and then to "gnome-shell". With no slash, lastIndexOf gives -1 and the whole
    // argument is kept.
    const QByteArray first = args.left(args.indexOf('\0'));
    return QString::fromLocal8Bit(first.mid(first.lastIndexOf('/') + 1));
}

void TrayHostWatch::watcherOwnerChanged(const QString& owner)
{
    // Nothing is asked of the watcher itself: it may be busy starting, and
    // a host waiting on us while we wait on it stalls both.
    m_watcherOwner = owner;
    m_watcherProgram = owner.isEmpty() ? QString() : programOf(owner);
    emit changed();
}
