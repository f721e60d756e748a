#include "TrayHostWatch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QFile>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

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

xcb_connection_t* xConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

QDBusMessage propertyGet(const QString& name)
{
    return QDBusMessage::createMethodCall(kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                          QStringLiteral("Get"))
        << kWatcher << name;
}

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
        bus.connect(QString(), kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered"), this,
                    SLOT(hostRegistered()));
        bus.connect(QString(), kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostUnregistered"), this,
                    SLOT(hostUnregistered()));
    }
    refresh();
}

void TrayHostWatch::watchXEmbed()
{
    xcb_connection_t* c = xConnection();
    if (!c)
        return;
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber());
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(name.size()), name.constData()), nullptr);
    if (!atom)
        return;
    m_selection = atom->atom;
    free(atom);
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!ext || !ext->present)
        return;
    m_xfixesEvent = ext->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (int n = screenNumber(); n > 0 && it.rem; --n)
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
    ++m_queries;
    if (xcb_connection_t* c = xConnection(); c && m_selection) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr);
        m_xembedOwner = owner ? owner->owner : 0;
        free(owner);
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    QString owner;
    if (bus.isConnected() && bus.interface()) {
        const QDBusReply<QString> reply = bus.interface()->serviceOwner(kWatcher);
        if (reply.isValid())
            owner = reply.value();
    }
    m_watcherOwner = owner;
    m_watcherProgram = owner.isEmpty() ? QString() : programOf(owner);
    m_sniHostRegistered = false;
    if (!owner.isEmpty()) {
        // Once, before any item of ours is registered, so the host is not
        // busy asking us anything yet.
        const QDBusMessage reply = bus.call(propertyGet(QStringLiteral("IsStatusNotifierHostRegistered")),
                                            QDBus::Block, 2000);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            m_sniHostRegistered = reply.arguments().first().value<QDBusVariant>().variant().toBool();
    }
}

bool TrayHostWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_xembedWatched || eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != m_xfixesEvent)
        return false;
    auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != m_selection)
        return false;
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
    // Xfce runs its tray in a plugin process named after the plugin.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid.value()));
    if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("/xfce4/panel/"))
        return QStringLiteral("xfce4-panel");
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid.value()));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

void TrayHostWatch::watcherOwnerChanged(const QString& owner)
{
    m_watcherOwner = owner;
    m_sniHostRegistered = false;
    m_watcherProgram = owner.isEmpty() ? QString() : programOf(owner);
    emit changed();
    if (!owner.isEmpty())
        queryHostRegistered();
}

void TrayHostWatch::queryHostRegistered()
{
    ++m_queries;
    // Not waited for: the host may be busy starting up.
    auto* call = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(propertyGet(QStringLiteral("IsStatusNotifierHostRegistered"))), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QDBusVariant> reply = *w;
        w->deleteLater();
        setSniHostRegistered(reply.isValid() && reply.value().variant().toBool());
    });
}

void TrayHostWatch::setSniHostRegistered(bool registered)
{
    if (registered == m_sniHostRegistered)
        return;
    m_sniHostRegistered = registered;
    emit changed();
}

void TrayHostWatch::hostRegistered()
{
    if (!m_watcherOwner.isEmpty())
        setSniHostRegistered(true);
}

void TrayHostWatch::hostUnregistered()
{
    // Another host may still be registered.
    if (!m_watcherOwner.isEmpty())
        queryHostRegistered();
}
