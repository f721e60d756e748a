#include "QtTrayShell.h"
#include "TrayLog.h"

#include "SniItem.h"
#include "TrayHostWatch.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QQueue>
#include <QStyleHints>


TrayShell::~TrayShell() = default;

void TrayShell::SetIconMenu(quintptr, quint32, QMenu*) {}

void TrayShell::SetIconName(quintptr, quint32, const QString&, const QString&) {}
void TrayShell::SetIconLongTip(quintptr, quint32, const QString&) {}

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

// An icon added before its picture is set shows as an empty square, as the
// shell would.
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

namespace {

struct QueuedMessage
{
    quintptr hWnd;
    quint32 message;
    quint32 lParam;
};

QQueue<QueuedMessage>& messageQueue()
{
    static QQueue<QueuedMessage> queue;
    return queue;
}

void deliverQueued();

void scheduleDelivery()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &deliverQueued, Qt::QueuedConnection);
}

void deliverQueued()
{
    QQueue<QueuedMessage>& queue = messageQueue();
    while (!queue.isEmpty()) {
        const QueuedMessage m = queue.dequeue();
        // Posted before the delivery: a modal loop the handler runs then
        // takes the rest of the queue. Qt's event loop would not deliver
        // events posted before the one being handled.
        if (!queue.isEmpty())
            scheduleDelivery();
        ShellWindow::Send(m.hWnd, m.message, m.lParam);
    }
}

} // namespace

void ShellWindow::Post(quintptr hWnd, quint32 message, quint32 lParam)
{
    // The window is looked up on delivery: it may be gone by then.
    messageQueue().enqueue({hWnd, message, lParam});
    if (messageQueue().size() == 1)
        scheduleDelivery();
}

QtTrayShell::QtTrayShell(QObject* parent)
    : QObject(parent)
{
    connect(TrayHostWatch::instance(), &TrayHostWatch::changed, this, &QtTrayShell::hostChanged);
    m_sniOwner = TrayHostWatch::instance()->watcherOwner();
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
    return TrayHostWatch::instance()->xembedPresent();
}

bool QtTrayShell::StatusNotifierHostPresent()
{
    return TrayHostWatch::instance()->statusNotifierPresent();
}

bool QtTrayShell::HostPresent()
{
    return XEmbedHostPresent() || StatusNotifierHostPresent();
}

QString QtTrayShell::StatusNotifierHostProgram()
{
    return StatusNotifierHostPresent() ? TrayHostWatch::instance()->watcherProgram() : QString();
}

int QtTrayShell::HostOrder()
{
    if (!StatusNotifierHostPresent())
        return 0;
    // Measured with three items on each host. MATE's notification area and
    // Plasma sort items by their names, which the icons' own names put in
    // reading order whatever the order of adding.
    const QString program = StatusNotifierHostProgram();
    if (program == QLatin1String("lxqt-panel") || program == QLatin1String("notification-area-applet")
        || program == QLatin1String("plasmashell"))
        return 1;
    if (program == QLatin1String("xfce4-panel") || program == QLatin1String("gnome-shell"))
        return -1;
    return 0;
}

QStringList QtTrayShell::HostKnownItems()
{
    if (StatusNotifierHostProgram() != QLatin1String("xfce4-panel"))
        return {};
    // Read once per start of the panel: read again while the panel writes
    // our own items into it, a half-written list would have the icons renamed
    // and added again, and a watcher busy starting keeps the dropped ones.
    static QString readFrom;
    static QStringList known;
    const QString owner = TrayHostWatch::instance()->watcherOwner();
    if (owner == readFrom)
        return known;
    // Xfce's tray keeps the names of the items it has seen in its settings,
    // newest first, and places an item it knows by that list, not by its
    // arrival. Read only, through the settings service's public interface.
    QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.xfce.Xfconf"), QStringLiteral("/org/xfce/Xfconf"),
                                                      QStringLiteral("org.xfce.Xfconf"), QStringLiteral("GetAllProperties"));
    get << QStringLiteral("xfce4-panel") << QStringLiteral("/plugins");
    // The panel has read its own settings from the service before it
    // offers a watcher, so the service is up and answers at once.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().first());
    readFrom = owner;
    known.clear();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String("/known-items")))
            continue;
        // An array of strings, each in a variant.
        const QVariant value = it.value();
        QList<QVariant> values;
        if (value.canConvert<QDBusArgument>()) {
            const QDBusArgument arg = value.value<QDBusArgument>();
            arg.beginArray();
            while (!arg.atEnd()) {
                QDBusVariant v;
                arg >> v;
                values << v.variant();
            }
            arg.endArray();
        } else {
            values = value.toList();
        }
        for (const QVariant& v : values)
            known << v.toString();
    }
    return known;
}

XEmbedIcon* QtTrayShell::TrayIconOf(quintptr hWnd, quint32 uID) const
{
    const auto it = m_entries.find(Key(hWnd, uID));
    return it == m_entries.end() ? nullptr : it->second.icon.get();
}

SniItem* QtTrayShell::StatusNotifierItemOf(quintptr hWnd, quint32 uID) const
{
    const auto it = m_entries.find(Key(hWnd, uID));
    return it == m_entries.end() ? nullptr : it->second.sni.get();
}

QRect QtTrayShell::IconGeometry(quintptr hWnd, quint32 uID) const
{
    const auto it = m_entries.find(Key(hWnd, uID));
    if (it == m_entries.end() || !it->second.added || !it->second.icon)
        return {};
    return it->second.icon->screenGeometry();
}

void QtTrayShell::applyPicture(Entry& entry, const NotifyRecord& record, bool force)
{
    const bool changed = !samePicture(entry.picture, record.icon);
    entry.hIcon = record.hIcon;
    entry.picture = record.icon;
    if (!force && !changed)
        return;
    const QIcon shown = record.icon.isNull() ? blankPicture() : record.icon;
    if (entry.icon)
        entry.icon->setIcon(shown);
    if (entry.sni)
        entry.sni->setIcon(shown);
    if (!force)
        ++m_requests;
}

void QtTrayShell::applyTip(Entry& entry, const NotifyRecord& record, bool force)
{
    entry.fieldTip = TipFieldText(record.szTip);
    const QString tip = entry.longTip.isEmpty() ? entry.fieldTip : entry.longTip;
    if (!force && tip == entry.tip)
        return;
    entry.tip = tip;
    if (entry.icon)
        entry.icon->setToolTip(tip);
    if (entry.sni)
        entry.sni->setToolTip(tip);
    if (!force)
        ++m_requests;
}

bool QtTrayShell::addOverXEmbed(const Key& key, Entry& entry, const NotifyRecord& record)
{
    entry.sni.reset();
    // A fresh window each time: a tray forgets the windows it gave up.
    entry.icon = std::make_unique<XEmbedIcon>();
    XEmbedIcon* icon = entry.icon.get();
    // Screen readers name the icon by what it shows; the window keeps the
    // program's name, which trays may go by.
    icon->setAccessibleName(entry.itemTitle);
    connect(icon, &XEmbedIcon::pressed, this,
            [this, key](int button, quint64 serverTime) { press(key, button, serverTime); });
    connect(icon, &XEmbedIcon::released, this, [this, key](int button) { release(key, button); });
    connect(icon, &XEmbedIcon::placed, this, &QtTrayShell::iconPlaced);
    if (record.uFlags & NIF_ICON)
        applyPicture(entry, record, true);
    else
        icon->setIcon(entry.picture.isNull() ? blankPicture() : entry.picture);
    if (record.uFlags & NIF_TIP)
        applyTip(entry, record, true);
    else
        icon->setToolTip(entry.tip);
    if (icon->dock())
        return true;
    entry.icon.reset();
    return false;
}

bool QtTrayShell::addOverStatusNotifier(const Key& key, Entry& entry, const NotifyRecord& record)
{
    removeXEmbedIcon(entry);
    const QString id = entry.itemId.isEmpty() ? QCoreApplication::applicationName() : entry.itemId;
    const QString title = entry.itemTitle.isEmpty() ? QGuiApplication::applicationDisplayName() : entry.itemTitle;
    if (entry.sni) {
        entry.sni->setName(id, title);
    } else {
        entry.sni = std::make_unique<SniItem>(id, title);
        connect(entry.sni.get(), &SniItem::activated, this, [this, key](int button) {
            // GNOME's AppIndicator extension activates an item only on the
            // second press of a double click; a single click opens the menu.
            const int presses = button == 1 && StatusNotifierHostProgram() == QLatin1String("gnome-shell") ? 2 : 1;
            for (int i = 0; i < presses; ++i) {
                press(key, button);
                release(key, button);
            }
        });
    }
    if (record.uFlags & NIF_ICON)
        applyPicture(entry, record, true);
    else
        entry.sni->setIcon(entry.picture.isNull() ? blankPicture() : entry.picture);
    if (record.uFlags & NIF_TIP)
        applyTip(entry, record, true);
    exportMenu(entry);
    // GNOME's AppIndicator extension drops some items registered by their
    // service name (it watches that name and trips over its first news).
    entry.sni->setRegisterByPath(StatusNotifierHostProgram() == QLatin1String("gnome-shell"));
    return entry.sni->show();
}

void QtTrayShell::exportMenu(Entry& entry)
{
    if (!entry.sni)
        return;
    // Every host gets the menu: GNOME's AppIndicator extension shows no
    // item that has none.
    entry.sni->setMenu(entry.menu.data());
}

void QtTrayShell::removeXEmbedIcon(Entry& entry)
{
    if (!entry.icon)
        return;
    // The tray drops a window that is gone.
    entry.icon.reset();
}

void QtTrayShell::removeIcon(Entry& entry)
{
    removeXEmbedIcon(entry);
    if (entry.sni)
        entry.sni->hide();
    entry.added = false;
}

bool QtTrayShell::NotifyIcon(quint32 message, const NotifyRecord& record)
{
    const Key key(record.hWnd, record.uID);
    Entry& entry = m_entries[key];
    switch (message) {
    case NIM_ADD: {
        if (entry.added || !HostPresent())
            return false;
        entry.callbackMessage = record.uCallbackMessage;
        // As Qt would: StatusNotifierItem wherever a host for it runs.
        const bool ok = StatusNotifierHostPresent() ? addOverStatusNotifier(key, entry, record)
                                                    : addOverXEmbed(key, entry, record);
        qCDebug(lcTray, "icon %llx/%u %s", qulonglong(record.hWnd), unsigned(record.uID), ok ? "added" : "not added");
        if (!ok)
            return false;
        m_sniOwner = TrayHostWatch::instance()->watcherOwner();
        m_xembedOwner = TrayHostWatch::instance()->xembedOwner();
        entry.added = true;
        ++m_requests;
        return true;
    }
    case NIM_MODIFY: {
        if (!entry.added)
            return false;
        if (!HostPresent() || (entry.sni && !StatusNotifierHostPresent())) {
            // The host is gone and took the icon with it.
            removeIcon(entry);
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
        qCDebug(lcTray, "icon %llx/%u removed", qulonglong(record.hWnd), unsigned(record.uID));
        removeIcon(entry);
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
    exportMenu(entry);
}

void QtTrayShell::SetIconName(quintptr hWnd, quint32 uID, const QString& id, const QString& title)
{
    Entry& entry = m_entries[Key(hWnd, uID)];
    entry.itemId = id;
    entry.itemTitle = title;
}

void QtTrayShell::SetIconLongTip(quintptr hWnd, quint32 uID, const QString& longTip)
{
    Entry& entry = m_entries[Key(hWnd, uID)];
    entry.longTip = longTip;
    const QString tip = longTip.isEmpty() ? entry.fieldTip : longTip;
    if (tip == entry.tip)
        return;
    entry.tip = tip;
    if (entry.icon)
        entry.icon->setToolTip(tip);
    if (entry.sni)
        entry.sni->setToolTip(tip);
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

void QtTrayShell::hostChanged()
{
    // A host that restarted knows none of our icons: they leave, and the
    // next modify adds them again, in the program's order.
    TrayHostWatch* watch = TrayHostWatch::instance();
    qCDebug(lcTray, "host changed: watcher %s (%s), XEmbed tray %u", qPrintable(watch->watcherOwner()),
            qPrintable(watch->watcherProgram()), unsigned(watch->xembedOwner()));
    const bool sniGone = watch->watcherOwner() != m_sniOwner || !StatusNotifierHostPresent();
    // XEmbed icons also move to a watcher that has come, as Qt's tray icons do.
    const bool xembedGone = watch->xembedOwner() != m_xembedOwner || StatusNotifierHostPresent();
    for (auto& [key, entry] : m_entries) {
        if (entry.added && ((entry.sni && sniGone) || (entry.icon && xembedGone)))
            removeIcon(entry);
    }
    if (StatusNotifierHostPresent())
        m_sniOwner = watch->watcherOwner();
    m_xembedOwner = watch->xembedOwner();
    // Told at once, not posted: anything that ran before the news arrived
    // (a clock tick, the rest of an update that yielded) would add icons to
    // the new host in the old host's order, and take them away again
    // moments later, which Xfce's watcher has answered with an item listed
    // twice.
    for (quintptr hWnd : windowsWithIcons(false))
        ShellWindow::Send(hWnd, WM_TRAYHOSTCHANGED, 0);
}

QSet<quintptr> QtTrayShell::windowsWithIcons(bool xembedOnly) const
{
    QSet<quintptr> windows;
    for (const auto& [key, entry] : m_entries) {
        if (!xembedOnly || entry.icon)
            windows.insert(key.first);
    }
    return windows;
}

void QtTrayShell::send(const Key& key, quint32 mouseMessage)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end() || !it->second.added)
        return;
    ShellWindow::Post(key.first, it->second.callbackMessage, mouseMessage);
}

namespace {

int slotOf(int button)
{
    return button == 1 ? 0 : button == 2 ? 1 : button == 4 ? 2 : -1;
}

// Down, up and double-click messages of button 1, 2 or 4.
quint32 downMessage(int button)
{
    return button == 1 ? WM_LBUTTONDOWN : button == 2 ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

} // namespace

void QtTrayShell::press(const Key& key, int button, quint64 serverTime)
{
    const int slot = slotOf(button);
    const auto it = m_entries.find(key);
    if (slot < 0 || it == m_entries.end())
        return;
    static QElapsedTimer ours;
    if (!ours.isValid())
        ours.start();
    const quint64 now = serverTime ? serverTime : quint64(ours.elapsed());
    std::optional<quint64>& last = it->second.lastPress[slot];
    const int doubleClickTime = m_doubleClickTime
        ? m_doubleClickTime()
        : QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // As the Windows shell does: a second press within the double-click
    // time is the double click, and a third starts over.
    if (last && now >= *last && now - *last <= quint64(doubleClickTime)) {
        last.reset();
        send(key, downMessage(button) + 2);
    } else {
        last = now;
        send(key, downMessage(button));
    }
}

void QtTrayShell::release(const Key& key, int button)
{
    if (slotOf(button) >= 0)
        send(key, downMessage(button) + 1);
}

void QtTrayShell::Activate(quintptr hWnd, quint32 uID, QSystemTrayIcon::ActivationReason reason)
{
    const Key key(hWnd, uID);
    int button = 0;
    switch (reason) {
    case QSystemTrayIcon::Trigger: button = 1; break;
    case QSystemTrayIcon::Context: button = 2; break;
    case QSystemTrayIcon::MiddleClick: button = 4; break;
    case QSystemTrayIcon::DoubleClick: {
        // The second press of a left double click.
        const auto it = m_entries.find(key);
        if (it == m_entries.end())
            return;
        it->second.lastPress[0].reset();
        send(key, WM_LBUTTONDBLCLK);
        send(key, WM_LBUTTONUP);
        return;
    }
    default: return;
    }
    press(key, button);
    release(key, button);
}

void QtTrayShell::iconPlaced()
{
    // Icons dock one after another; the program measures once they have.
    if (m_placedPending)
        return;
    m_placedPending = true;
    QTimer::singleShot(100, this, [this] {
        m_placedPending = false;
        for (quintptr hWnd : windowsWithIcons(true))
            ShellWindow::Post(hWnd, WM_ICONPLACED, 0);
    });
}
