/*
 * Posting, withdrawing and hearing back about desktop notifications over D-Bus all meet in
 * m_posted, which maps the caller's handle to the id the server gives later. notify() adds an
 * entry with server id 0, and the asynchronous reply fills the id in or drops the entry. close()
 * and the two signal slots then work from that entry, the slots finding it by server id.
 */
#include "DesktopNotifier.h"

#include "WindowFront.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <QWidget>

namespace {
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
}

DesktopNotifier::DesktopNotifier(QObject* parent)
    : DesktopNotifier(QDBusConnection::sessionBus(), parent)
{
}

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus)
{
}

QString DesktopNotifier::serviceName() { return kInterface; }
QString DesktopNotifier::objectPath() { return QStringLiteral("/org/freedesktop/Notifications"); }

void DesktopNotifier::connectSignals()
{
    // Subscribing waits for the first post and happens once per notifier.
    if (m_signalsConnected)
        return;
    m_signalsConnected = true;
    m_bus.connect(serviceName(), objectPath(), kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(serviceName(), objectPath(), kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

quint64 DesktopNotifier::notify(const Message& message)
{
    if (!m_bus.isConnected())
        return 0;
    connectSignals();

    QStringList actions;
    // The list alternates action key and label. A window that is null or already deleted adds no
    // action.
    if (message.raiseOnActivate)
        actions << kDefaultAction << QCoreApplication::translate("DesktopNotifier", "Show");
    QVariantMap hints;
    // The notification standard wants urgency as a D-Bus byte, and the uchar in the variant gives
    // it that type; an int would be sent as a 32-bit number.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(message.urgency)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("tavrincal"));

    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), kInterface,
                                                       QStringLiteral("Notify"));
    // The argument types form the call's D-Bus signature, so the casts matter. The uint(0) means
    // that no earlier notification is replaced.
    call << QCoreApplication::applicationName() << uint(0) << QStringLiteral("tavrincal")
         << message.summary << message.body << actions << hints << qint32(message.timeoutMs);

    const quint64 handle = m_nextHandle++;
    // Entered before the reply can arrive, so that close() already finds the handle.
    m_posted.insert(handle, Posted{0, false, message.raiseOnActivate});

    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, handle](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        // Looked up again by handle, as other posts may have moved the hash's entries since.
        auto it = m_posted.find(handle);
        if (it == m_posted.end())
            return;
        if (reply.isError()) { // no server: nothing to remember
            m_posted.erase(it);
            return;
        }
        it->serverId = reply.value();
        if (it->closeWhenPosted) {
            sendClose(it->serverId);
            m_posted.erase(it);
        }
    });
    return handle;
}

void DesktopNotifier::close(quint64 handle)
{
    auto it = m_posted.find(handle);
    if (it == m_posted.end())
        return;
    // No id to close yet, so the wish is noted. If handle 1 is closed early and the reply then
    // brings id 42, the reply handler closes 42 and drops the entry.
    if (it->serverId == 0) {
        it->closeWhenPosted = true;
        return;
    }
    sendClose(it->serverId);
    // With the entry gone, the server's later NotificationClosed finds no handle, so closed() is
    // not emitted for a notification withdrawn here.
    m_posted.erase(it);
}

void DesktopNotifier::sendClose(uint serverId)
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << serverId;
    m_bus.asyncCall(call);
}

quint64 DesktopNotifier::handleOf(uint serverId) const
{
    for (auto it = m_posted.cbegin(); it != m_posted.cend(); ++it) {
        if (it->serverId == serverId)
            return it.key();
    }
    return 0;
}

void DesktopNotifier::onActionInvoked(uint id, const QString& actionKey)
{
    const quint64 handle = handleOf(id);
    if (handle == 0 || actionKey != kDefaultAction)
        return;
    // The window may have been deleted since the post; activated() is emitted even so. The entry
    // stays until the notification is closed.
    if (QWidget* window = m_posted.value(handle).window) {
        WindowFront::bringBack(window);
        window->show();
        WindowFront::activate(window);
    }
    emit activated(handle);
}

void DesktopNotifier::onNotificationClosed(uint id, uint)
{
    const quint64 handle = handleOf(id);
    if (handle == 0)
        return;
    m_posted.remove(handle);
    emit closed(handle);
}
