#include "SniRegistrar.h"

#include "SniItem.h"
#include "TrayLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

SniRegistrar* SniRegistrar::instance()
{
    static SniRegistrar* registrar = new SniRegistrar;
    return registrar;
}

void SniRegistrar::enqueue(SniItem* item)
{
    // Enqueuing twice leaves one entry, at the back; an item already registering loses its turn
    // and starts over.
    remove(item);
    m_queue.append(item);
    next();
}

void SniRegistrar::remove(SniItem* item)
{
    m_queue.removeAll(item);
    if (m_current == item) {
        // Hidden while registering: what the watcher answers is for no one.
        ++m_step;
        m_timer.stop();
        m_quiet.stop();
        disconnect(m_readConnection);
        disconnect(m_menuConnection);
        m_current = nullptr;
        // Deferred so that the caller finishes first. If enqueue() has started another item by
        // then, next() finds m_current set and returns.
        QTimer::singleShot(0, this, &SniRegistrar::next);
    }
}

void SniRegistrar::next()
{
    if (m_current)
        return;
    m_queue.removeAll(nullptr);
    if (m_queue.isEmpty())
        return;
    m_current = m_queue.takeFirst();
    ++m_step;
    m_tries = 0;
    m_renewed = false;
    send();
}

void SniRegistrar::send()
{
    SniItem* item = m_current;
    if (!item)
        return next();
    qCDebug(lcTray, "registering %s (%s), try %d", qPrintable(item->serviceName()), qPrintable(item->id()), m_tries + 1);
    auto* call = new QDBusPendingCallWatcher(item->sendRegistration(), this);
    const quint64 step = m_step;
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, step](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (step != m_step)
            return;
        if (!w->isError()) {
            m_polls = 0;
            m_hostPolls = 0;
            checkListed();
            return;
        }
        // A watcher that has just taken its name may not answer yet; none
        // at all (the panel went) ends the item's turn.
        if (++m_tries > retries)
            return done("no answer from the watcher");
        m_timer.disconnect();
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this, step] {
            if (step == m_step)
                send();
        });
        m_timer.start(retryInterval);
    });
}

void SniRegistrar::checkListed()
{
    SniItem* item = m_current;
    if (!item)
        return next();
    QDBusConnection bus(item->connectionName());
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("GetAll"));
    get << kWatcher;
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(get), this);
    const quint64 step = m_step;
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, step](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (step != m_step || !m_current)
            return;
        const QVariantMap properties = qdbus_cast<QVariantMap>(w->reply().arguments().value(0));
        const QStringList registered = properties.value(QStringLiteral("RegisteredStatusNotifierItems")).toStringList();
        const bool hostThere = properties.value(QStringLiteral("IsStatusNotifierHostRegistered")).toBool();
        const QString watcher = w->reply().service();
        const bool listed = m_current->listedIn(registered);
        if (listed && hostThere)
            return waitForHost();
        if (listed) {
            // A host that comes after the items takes them in the order its
            // watcher lists them, and waybar's lists the newest first: the
            // next waits until a host is there to take this one on its own.
            // A watcher that kept no host for that long is not waited for
            // again.
            if ((!watcher.isEmpty() && watcher == m_hostlessWatcher) || ++m_hostPolls > hostPolls) {
                m_hostlessWatcher = watcher;
                return done("listed; no host");
            }
        } else if (++m_polls > listPolls) {
            return done("never listed");
        }
        m_timer.disconnect();
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this, step] {
            if (step == m_step)
                checkListed();
        });
        m_timer.start(listPollInterval);
    });
}

void SniRegistrar::waitForHost()
{
    // A host takes an item in several steps: it reads the picture, then the
    // rest, the menu last. Xfce's tray, handed three items at once on a busy
    // machine, has left one of them undrawn; so the next waits until the
    // host has read the menu, or has gone quiet after reading the picture
    // (hosts that read menus only when opened).
    if (m_current->menuReadByHost())
        return done("host has read the menu");
    const quint64 step = m_step;
    m_quiet.disconnect();
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, [this, step] {
        if (step == m_step)
            done("host quiet after reading the picture");
    });
    disconnect(m_readConnection);
    disconnect(m_menuConnection);
    m_readConnection = connect(m_current, &SniItem::hostRead, this, [this, step] {
        if (step == m_step)
            m_quiet.start(hostQuietInterval);
    });
    m_menuConnection = connect(m_current, &SniItem::menuRead, this, [this, step] {
        if (step == m_step)
            done("host has read the menu");
    });
    if (m_current->readByHost())
        m_quiet.start(hostQuietInterval);
    m_timer.disconnect();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this, step] {
        if (step != m_step)
            return;
        // Not read at all, though a host is there: it missed the item's
        // news (waybar, just restarted, has lost an item that came while
        // its host was still setting up). Under a new name the item is news
        // again, still before the next; only once, so that a host that is
        // merely slow takes it at most twice.
        if (m_current && !m_current->readByHost() && !m_renewed) {
            m_renewed = true;
            const QString missed = m_current->serviceName();
            if (m_current->renew()) {
                qCDebug(lcTray, "%s: not read by the host, registering again as %s", qPrintable(missed),
                        qPrintable(m_current->serviceName()));
                ++m_step;
                m_tries = 0;
                return send();
            }
        }
        done("host did not finish reading in time");
    });
    m_timer.start(hostReadTimeout);
}

void SniRegistrar::done(const char* why)
{
    if (m_current)
        qCDebug(lcTray, "%s: %s", qPrintable(m_current->serviceName()), why);
    // Invalidates the callbacks of the finished turn before next() takes another item.
    ++m_step;
    m_timer.stop();
    m_quiet.stop();
    disconnect(m_readConnection);
    disconnect(m_menuConnection);
    m_current = nullptr;
    next();
}
