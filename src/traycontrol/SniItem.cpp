/*
 * Puts one tray icon on the session bus as a StatusNotifierItem, with a QMenu exported beside it
 * for the host to draw. An item joins the bus on a connection of its own, publishes two adaptors
 * there and queues for registration with the watcher; the host then reads properties back and
 * sends clicks in. The adaptors hold no state: they answer from the item and its menu exporter,
 * which both outlive them when the item takes a new connection. Changes travel as signals, and the
 * exporter keeps what it last gave out of each menu item so that it sends only differences.
 */
#include "SniItem.h"

#include "SniRegistrar.h"
#include "shared/ActivationToken.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QWidgetAction>
#include <QtEndian>

#include <functional>
#include <utility>

// ---- D-Bus marshalling -----------------------------------------------------

QDBusArgument& operator<<(QDBusArgument& arg, const SniPixmap& p)
{
    // The order of the fields is the wire format: it must match the reading operator below and the
    // shape the host expects. The same holds for each pair of operators that follows.
    arg.beginStructure();
    arg << p.width << p.height << p.argb;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, SniPixmap& p)
{
    arg.beginStructure();
    arg >> p.width >> p.height >> p.argb;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const SniToolTip& t)
{
    arg.beginStructure();
    arg << t.iconName << t.pixmaps << t.title << t.text;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, SniToolTip& t)
{
    arg.beginStructure();
    arg >> t.iconName >> t.pixmaps >> t.title >> t.text;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const SniMenuLayout& item)
{
    arg.beginStructure();
    arg << item.id << item.properties;
    // A D-Bus signature cannot contain itself, so each child travels inside a variant. The element
    // type is given explicitly, which lets an item without children still write a correctly typed
    // empty array.
    arg.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const SniMenuLayout& child : item.children)
        arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, SniMenuLayout& item)
{
    arg.beginStructure();
    arg >> item.id >> item.properties;
    arg.beginArray();
    // The target may already hold children from earlier use; reading appends, so they go first.
    item.children.clear();
    while (!arg.atEnd()) {
        QDBusVariant v;
        arg >> v;
        item.children.append(qdbus_cast<SniMenuLayout>(v.variant()));
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const SniMenuItem& item)
{
    arg.beginStructure();
    arg << item.id << item.properties;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, SniMenuItem& item)
{
    arg.beginStructure();
    arg >> item.id >> item.properties;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const SniMenuItemKeys& item)
{
    arg.beginStructure();
    arg << item.id << item.names;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, SniMenuItemKeys& item)
{
    arg.beginStructure();
    arg >> item.id >> item.names;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const SniMenuEvent& e)
{
    arg.beginStructure();
    arg << e.id << e.eventId << e.data << e.timestamp;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, SniMenuEvent& e)
{
    arg.beginStructure();
    arg >> e.id >> e.eventId >> e.data >> e.timestamp;
    arg.endStructure();
    return arg;
}

namespace {

// QtDBus resolves a member's types by the names its signature spells: a list
// written by its alias must be known under that alias too, or the member is
// left off the bus with no more than a warning.
template <typename T>
void registerDBusType(const char* alias = nullptr)
{
    qDBusRegisterMetaType<T>();
    if (alias)
        qRegisterMetaType<T>(alias);
}

} // namespace

// Makes the structures above known to QtDBus. It has to run before an adaptor that uses them is
// put on the bus, which is why the SniItem constructor calls it; calls after the first return at
// once.
void SniItem::registerTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerDBusType<SniPixmap>();
    registerDBusType<SniPixmapList>("SniPixmapList");
    registerDBusType<SniToolTip>();
    registerDBusType<SniMenuLayout>();
    registerDBusType<SniMenuItem>();
    registerDBusType<SniMenuItemList>("SniMenuItemList");
    registerDBusType<SniMenuItemKeys>();
    registerDBusType<SniMenuItemKeysList>("SniMenuItemKeysList");
    registerDBusType<SniMenuEvent>();
    registerDBusType<SniMenuEventList>("SniMenuEventList");
}

namespace {

// Renders the icon once for each size it offers, so the host can pick the closest. An icon that
// names no sizes is rendered at three usual ones; a null icon gives an empty list, and a size that
// renders to nothing is left out.
SniPixmapList pixmapsOf(const QIcon& icon)
{
    SniPixmapList list;
    if (icon.isNull())
        return list;
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        sizes = {QSize(16, 16), QSize(22, 22), QSize(32, 32)};
    for (const QSize& size : sizes) {
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        SniPixmap p;
        // Taken from the image, not from the requested size: QIcon may return a smaller pixmap
        // than asked for, and the dimensions must agree with the number of bytes sent.
        p.width = image.width();
        p.height = image.height();
        // Four bytes a pixel: 22 x 22 takes 1936 bytes. The cast makes the multiplication run in
        // qsizetype instead of int.
        p.argb.resize(qsizetype(p.width) * p.height * 4);
        auto* out = reinterpret_cast<quint32*>(p.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            // A pixel is a number in the machine's byte order, but the host reads bytes in the
            // order A, R, G, B. For 0x80FF0000, a half-transparent red, the bytes sent are 80 FF
            // 00 00 on any machine.
            for (int x = 0; x < image.width(); ++x)
                *out++ = qToBigEndian(line[x]);
        }
        list.append(p);
    }
    return list;
}

// Encodes the icon in memory as a PNG file, the form used for a menu item's icon data. If nothing
// can be rendered, the result is an empty array.
QByteArray pngOf(const QIcon& icon, int size)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.pixmap(size).toImage().save(&buffer, "PNG");
    return png;
}

// The objects are registered and unregistered under these same paths, and the watcher's name
// serves both as its service and as its interface.
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

// ---- the item's D-Bus interface --------------------------------------------

class SniItemAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconThemePath READ IconThemePath)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QString IconName READ IconName)
    Q_PROPERTY(SniPixmapList IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ OverlayIconName)
    Q_PROPERTY(SniPixmapList OverlayIconPixmap READ OverlayIconPixmap)
    Q_PROPERTY(QString AttentionIconName READ AttentionIconName)
    Q_PROPERTY(SniPixmapList AttentionIconPixmap READ AttentionIconPixmap)
    Q_PROPERTY(QString AttentionMovieName READ AttentionMovieName)
    Q_PROPERTY(SniToolTip ToolTip READ ToolTip)

public:
    // The holder is the object registered on the bus and owns the adaptor, so deleting the holder
    // removes both. The item's signals are passed on to the adaptor's own, which QtDBus sends out
    // as D-Bus signals.
    explicit SniItemAdaptor(SniItem* item, QObject* holder)
        : QDBusAbstractAdaptor(holder)
        , m_item(item)
    {
        connect(item, &SniItem::newIcon, this, &SniItemAdaptor::NewIcon);
        connect(item, &SniItem::newToolTip, this, &SniItemAdaptor::NewToolTip);
    }

    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const { return m_item->id(); }
    QString Title() const { return m_item->title(); }
    QString Status() const { return QStringLiteral("Active"); }
    int WindowId() const { return 0; }
    QString IconThemePath() const { return {}; }
    QDBusObjectPath Menu() const { return m_item->menuPath(); }
    bool ItemIsMenu() const { return false; }
    QString IconName() const { return {}; }
    SniPixmapList IconPixmap() const
    {
        // A read of this property is the only sign the item gets that a host has really taken it
        // up, so it is recorded before the answer goes out.
        m_item->noteHostRead();
        return m_item->iconPixmaps();
    }
    QString OverlayIconName() const { return {}; }
    SniPixmapList OverlayIconPixmap() const { return {}; }
    QString AttentionIconName() const { return {}; }
    SniPixmapList AttentionIconPixmap() const { return {}; }
    QString AttentionMovieName() const { return {}; }
    SniToolTip ToolTip() const { return m_item->toolTip(); }

public slots:
    // The host's click position is dropped; only the button is passed on, in the codes described
    // at SniItem::activated.
    void Activate(int, int) { emit m_item->activated(1); }
    void SecondaryActivate(int, int) { emit m_item->activated(4); }
    void ContextMenu(int, int) { emit m_item->activated(2); }
    void Scroll(int, const QString&) {}
    // Sent just before the click it belongs to: the window the click brings
    // up takes the focus with it, as the compositor expects.
    void ProvideXdgActivationToken(const QString& token) { ActivationToken::keep(token); }

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    SniItem* m_item;
};

class SniMenuAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

public:
    // The exporter belongs to the item, not to this adaptor. Ids, revision and known properties
    // therefore carry over when the item moves to a new connection and gets a new adaptor.
    SniMenuAdaptor(SniMenuExporter* exporter, QObject* holder)
        : QDBusAbstractAdaptor(holder)
        , m_exporter(exporter)
    {
        connect(exporter, &SniMenuExporter::itemsChanged, this, &SniMenuAdaptor::ItemsPropertiesUpdated);
        connect(exporter, &SniMenuExporter::layoutChanged, this, &SniMenuAdaptor::LayoutUpdated);
    }

    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, SniMenuLayout& layout)
    {
        // The layout is built first, since building it marks the current revision as read. The
        // revision goes out as the first reply value and the layout as the second.
        layout = m_exporter->layout(parentId, recursionDepth, propertyNames);
        emit m_exporter->layoutRead();
        return m_exporter->revision();
    }
    SniMenuItemList GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
    {
        SniMenuItemList list;
        // No ids: every item.
        for (int id : ids.isEmpty() ? m_exporter->ids() : ids) {
            // An id whose action has gone since the host read the layout is left out of the reply
            // instead of failing the whole request.
            if (m_exporter->hasItem(id))
                list.append({id, m_exporter->properties(id, propertyNames)});
        }
        return list;
    }
    QDBusVariant GetProperty(int id, const QString& name)
    {
        return QDBusVariant(m_exporter->properties(id, {name}).value(name));
    }
    void Event(int id, const QString& eventId, const QDBusVariant&, uint) { m_exporter->event(id, eventId); }
    QList<int> EventGroup(const SniMenuEventList& events)
    {
        for (const SniMenuEvent& e : events)
            m_exporter->event(e.id, e.eventId);
        return {};
    }
    bool AboutToShow(int id) { return m_exporter->aboutToShow(id); }
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
    {
        idErrors.clear();
        QList<int> updatesNeeded;
        // Splits the ids in two: unknown ones go to idErrors, and those whose menu the host should
        // read again are returned. With a newer revision waiting, {0, 99} and no item 99 gives {0}
        // as the result and {99} as errors.
        for (int id : ids) {
            if (!m_exporter->hasItem(id))
                idErrors.append(id);
            else if (m_exporter->aboutToShow(id))
                updatesNeeded.append(id);
        }
        return updatesNeeded;
    }

signals:
    void ItemsPropertiesUpdated(const SniMenuItemList& updatedProps, const SniMenuItemKeysList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    SniMenuExporter* m_exporter;
};

// ---- the menu --------------------------------------------------------------

SniMenuExporter::SniMenuExporter(QObject* parent)
    : QObject(parent)
{
}

void SniMenuExporter::setMenu(QMenu* menu)
{
    if (m_menu == menu)
        return;
    if (m_menu)
        m_menu->removeEventFilter(this);
    m_menu = menu;
    if (m_menu)
        watch(m_menu);
    // The revision starts at 1, so the first menu is announced as 2. Parent 0 stands for the whole
    // menu, telling the host to discard everything it has read.
    emit layoutChanged(++m_revision, 0);
}

// Goes down through the submenus as well, because a menu gets events only for its own actions: an
// entry added to a submenu would pass unnoticed by a filter on the top menu alone.
void SniMenuExporter::watch(QMenu* menu)
{
    menu->installEventFilter(this);
    for (QAction* a : menu->actions()) {
        if (a->menu())
            watch(a->menu());
    }
}

// Walks the caption once, taking "&" together with the character after it. "Save && E&xit_now"
// becomes "Save & E_xit__now". For "&_" the result is three underscores, one for the mnemonic and
// two for the literal character; a lone "&" at the end is kept as it is.
QString SniMenuExporter::label(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&') && i + 1 < caption.size()) {
            const QChar next = caption.at(++i);
            if (next == QLatin1Char('&'))
                out += QLatin1Char('&');
            else if (next == QLatin1Char('_'))
                out += QStringLiteral("___");
            else
                out += QLatin1Char('_') + next;
        } else if (c == QLatin1Char('_')) {
            out += QStringLiteral("__");
        } else {
            out += c;
        }
    }
    return out;
}

int SniMenuExporter::idOf(QAction* action)
{
    auto it = m_ids.find(action);
    if (it != m_ids.end())
        return *it;
    // Ids are given out on first sight, starting at 1 since 0 is the menu itself, and are not used
    // again after an action is gone. A host holding an old id thus cannot hit a different item
    // with it.
    const int id = m_nextId++;
    m_ids.insert(action, id);
    m_actions.insert(id, action);
    connect(action, &QAction::changed, this, [this, id] {
        // Gathered: greying a whole menu tells the host once.
        if (!m_changed.contains(id))
            m_changed.append(id);
        // One timer serves the whole batch. The flag is cleared in sendChanges(), which
        // aboutToShow() may also call ahead of the timer.
        if (!m_sendPending) {
            m_sendPending = true;
            QTimer::singleShot(0, this, &SniMenuExporter::sendChanges);
        }
    });
    // The pointer serves only as a key here, as the action is already being destroyed. Without
    // this cleanup a later action allocated at the same address would inherit the old id. An id
    // still waiting in m_changed does no harm: sendChanges() skips ids without a known entry.
    connect(action, &QObject::destroyed, this, [this, action] {
        const int gone = m_ids.take(action);
        m_actions.remove(gone);
        m_known.remove(gone);
    });
    return id;
}

QAction* SniMenuExporter::actionOf(int id) const
{
    return m_actions.value(id);
}

QMenu* SniMenuExporter::menuOf(int id) const
{
    if (id == 0)
        return m_menu;
    QAction* a = actionOf(id);
    return a ? a->menu() : nullptr;
}

QVariantMap SniMenuExporter::allProperties(int id) const
{
    QVariantMap p;
    if (id == 0) {
        p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (QAction* a = actionOf(id)) {
        if (a->isSeparator()) {
            p.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            // A picture-only item (the banner) would come out squashed: hosts
            // draw menu icons at text size. The window's icon and the caption
            // say the same.
            const bool pictureItem = qobject_cast<QWidgetAction*>(a) != nullptr;
            // A picture item's text may run over several lines; simplified() joins them into one
            // line with single spaces.
            const QString caption = pictureItem ? a->text().simplified() : a->text();
            p.insert(QStringLiteral("label"), label(caption));
            QIcon icon = a->icon();
            if (pictureItem && m_menu)
                icon = m_menu->windowIcon();
            if (!icon.isNull())
                p.insert(QStringLiteral("icon-data"), pngOf(icon, 16));
            if (a->isCheckable()) {
                p.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
                p.insert(QStringLiteral("toggle-state"), a->isChecked() ? 1 : 0);
            }
            if (a->menu())
                p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        }
        // Separators carry these two as well, so hiding a separator in the QMenu hides it at the
        // host.
        p.insert(QStringLiteral("enabled"), a->isEnabled());
        p.insert(QStringLiteral("visible"), a->isVisible());
    }
    return p;
}

QVariantMap SniMenuExporter::properties(int id, const QStringList& names)
{
    const QVariantMap p = allProperties(id);
    // The full set is remembered even when the host asked for a few names, so the next comparison
    // in sendChanges() starts from the item's state at this read. Names the item does not have are
    // left out of the answer.
    m_known.insert(id, p);
    if (names.isEmpty())
        return p;
    QVariantMap wanted;
    for (const QString& n : names) {
        if (p.contains(n))
            wanted.insert(n, p.value(n));
    }
    return wanted;
}

// Lists the items depth first, a submenu's entries right after the entry that opens it, and gives
// ids to actions not seen before. In a fresh menu of Open, More (with A and B) and Quit, these get
// 1, 2, 3, 4 and 5, after the 0 of the menu itself.
QList<int> SniMenuExporter::ids()
{
    QList<int> all{0};
    const std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            all.append(idOf(a));
            if (a->menu())
                walk(a->menu());
        }
    };
    if (m_menu)
        walk(m_menu);
    return all;
}

bool SniMenuExporter::aboutToShow(int)
{
    // Pending changes go out first because sending them can raise the revision. If the host read
    // revision 5 and a greyed item is still waiting, this makes it 6 and the answer is true. The
    // id plays no part: revisions count for the whole menu.
    if (m_sendPending)
        sendChanges();
    return m_revisionRead != m_revision;
}

void SniMenuExporter::sendChanges()
{
    m_sendPending = false;
    SniMenuItemList updated;
    SniMenuItemKeysList removed;
    // The list is emptied before any signal is sent, so a change made in response starts a new
    // batch instead of altering the one being walked.
    for (int id : std::exchange(m_changed, {})) {
        // Only what the host has seen: the rest it reads when it needs it.
        auto known = m_known.find(id);
        if (known == m_known.end() || !actionOf(id))
            continue;
        const QVariantMap now = allProperties(id);
        SniMenuItem changed{id, {}};
        SniMenuItemKeys gone{id, {}};
        // Compares in both directions. An item that is greyed reports just "enabled" as changed;
        // one that loses its icon reports "icon-data" as gone, which the first loop alone could
        // not show.
        for (auto it = now.begin(); it != now.end(); ++it) {
            if (known->value(it.key()) != it.value())
                changed.properties.insert(it.key(), it.value());
        }
        for (auto it = known->begin(); it != known->end(); ++it) {
            if (!now.contains(it.key()))
                gone.names.append(it.key());
        }
        *known = now;
        if (!changed.properties.isEmpty())
            updated.append(changed);
        if (!gone.names.isEmpty())
            removed.append(gone);
    }
    // Changes that cancel out, such as an item disabled and enabled again before the timer fires,
    // leave nothing to tell, and the revision stays as it is.
    if (updated.isEmpty() && removed.isEmpty())
        return;
    emit itemsChanged(updated, removed);
    // Hosts that keep no item properties read the layout again.
    emit layoutChanged(++m_revision, 0);
}

// Builds the tree from parentId down. Depth 0 gives the item alone, 1 adds its children without
// theirs, and a negative depth has no limit. Properties are fetched through properties(), so
// whatever is returned here also counts as known to the host.
SniMenuLayout SniMenuExporter::layout(int parentId, int depth, const QStringList& names)
{
    // Only a read from the root brings the host up to date. A read of one submenu says nothing
    // about the rest, so aboutToShow() goes on answering true after it.
    if (parentId == 0)
        m_revisionRead = m_revision;
    SniMenuLayout item;
    item.id = parentId;
    item.properties = properties(parentId, names);
    QMenu* menu = menuOf(parentId);
    if (!menu || depth == 0)
        return item;
    for (QAction* a : menu->actions())
        item.children.append(layout(idOf(a), depth < 0 ? -1 : depth - 1, names));
    return item;
}

void SniMenuExporter::event(int id, const QString& eventId)
{
    // Hosts also report opening, closing and hovering; only a click has an effect here.
    if (eventId != QLatin1String("clicked"))
        return;
    QAction* a = actionOf(id);
    if (!a || a->isSeparator())
        return;
    if (!a->isEnabled()) {
        // A host that draws it enabled all the same: the window that keeps
        // it off comes to the front, so the user sees why nothing opens.
        QTimer::singleShot(0, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->raise();
                modal->activateWindow();
            }
        });
        return;
    }
    // After the reply: the command may open a modal window.
    QTimer::singleShot(0, a, [a = QPointer<QAction>(a)] {
        // Checked again because the action may have been disabled or deleted between the click and
        // this later turn of the event loop.
        if (a && a->isEnabled())
            a->trigger();
    });
}

// Reports added and removed entries under the id of the menu they belong to. A submenu whose
// action has no id yet yields 0, which makes the host read the whole menu. The events themselves
// go on to the menu untouched.
bool SniMenuExporter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved) {
        if (auto* menu = qobject_cast<QMenu*>(watched))
            emit layoutChanged(++m_revision, menu == m_menu ? 0 : m_ids.value(menu->menuAction()));
    }
    return QObject::eventFilter(watched, event);
}

// ---- the item --------------------------------------------------------------

SniItem::SniItem(const QString& id, const QString& title, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_title(title)
{
    registerTypes();
    connect(&m_exporter, &SniMenuExporter::layoutRead, this, &SniItem::noteMenuRead);
}

SniItem::~SniItem()
{
    // Runs while m_exporter still exists: the adaptors refer to it, and as children of the item
    // their holders would otherwise be deleted only after the members.
    hide();
}

QDBusObjectPath SniItem::menuPath() const
{
    // A D-Bus object path may not be empty, so an item without a menu has to name a path at which
    // nothing is registered.
    return QDBusObjectPath(m_exporter.menu() ? kMenuPath : QStringLiteral("/NO_DBUSMENU"));
}

SniToolTip SniItem::toolTip() const
{
    SniToolTip t;
    // A tip of several lines: hosts show the first as its heading.
    const qsizetype newline = m_tip.indexOf(QLatin1Char('\n'));
    t.title = newline < 0 ? m_tip : m_tip.left(newline);
    // Escaping comes before the line breaks are put in, otherwise the inserted tags would be
    // escaped too and shown as text. For "Mail", a newline and "2 new", the newline is at 4: the
    // title is "Mail" and the text "2 new". A tip of one line leaves the text empty.
    if (newline >= 0)
        t.text = m_tip.mid(newline + 1).toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return t;
}

bool SniItem::show()
{
    if (m_shown)
        return true;
    if (!joinBus())
        return false;
    // Set before queueing, since host reads are ignored while the item does not count as shown.
    // Calling show() again does not queue the item twice.
    m_shown = true;
    SniRegistrar::instance()->enqueue(this);
    return true;
}

bool SniItem::renew()
{
    if (!m_shown)
        return false;
    // Unlike hide(), this leaves the registrar alone and queues nothing: the registrar that asks
    // for the renewal sends the registration itself.
    leaveBus();
    if (joinBus())
        return true;
    m_shown = false;
    return false;
}

bool SniItem::joinBus()
{
    // A new connection each time: Qt may still hold the one just closed.
    static int connections = 0;
    // The counter is shared by all items, so no two get the same names. With process id 4242 and
    // count 3 the connection is "tray-item-3" and the service "org.kde.StatusNotifierItem-4242-3".
    m_connectionName = QStringLiteral("tray-item-%1").arg(++connections);
    // A new name too: a host still busy dropping the item under its old
    // name (Xfce's, on a busy machine) ignores a registration under that
    // name and then drops the new item with the old one.
    m_service = QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(connections);
    // What a host read over the previous connection says nothing about this one.
    m_readByHost = false;
    m_menuReadByHost = false;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    if (!bus.isConnected()) {
        qWarning("tray: no session bus for %s", qPrintable(m_service));
        QDBusConnection::disconnectFromBus(m_connectionName);
        // An empty name means "not on the bus", and leaveBus() relies on it to return at once.
        m_connectionName.clear();
        return false;
    }
    // Each adaptor is attached to its holder before the holder is registered, because QtDBus
    // exports the adaptors it finds there at that moment. The service name comes last, so whoever
    // sees it appear finds both objects in place.
    m_itemObject = new QObject(this);
    new SniItemAdaptor(this, m_itemObject);
    m_menuObject = new QObject(this);
    new SniMenuAdaptor(&m_exporter, m_menuObject);
    if (!bus.registerObject(kItemPath, m_itemObject, QDBusConnection::ExportAdaptors)
        || !bus.registerObject(kMenuPath, m_menuObject, QDBusConnection::ExportAdaptors)
        || !bus.registerService(m_service)) {
        qWarning("tray: %s: %s", qPrintable(m_service), qPrintable(bus.lastError().message()));
        // Undoes whatever part succeeded: the objects, the holders and the connection.
        leaveBus();
        return false;
    }
    return true;
}

QDBusPendingCall SniItem::sendRegistration()
{
    // Looks up the connection opened in joinBus() by its name. The call has to leave from there,
    // since a watcher given only a path identifies the item by the sender.
    QDBusConnection bus(m_connectionName);
    // Not waited for: the watcher may call back before it answers.
    return bus.asyncCall(QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                                                        QStringLiteral("RegisterStatusNotifierItem"))
                         << (m_registerByPath ? kItemPath : m_service));
}

bool SniItem::listedIn(const QStringList& registered) const
{
    // Watchers list an item by the name it registered with or by its
    // connection's own name, some with the object path after it.
    const QString unique = QDBusConnection(m_connectionName).baseService();
    for (const QString& entry : registered) {
        // Cuts off an appended path: ":1.57/StatusNotifierItem" is compared as ":1.57". An entry
        // that is a bare path gives an empty name, which must not match the empty unique name of a
        // closed connection.
        const QString name = entry.section(QLatin1Char('/'), 0, 0);
        if (name == m_service || (!unique.isEmpty() && name == unique))
            return true;
    }
    return false;
}

void SniItem::noteHostRead()
{
    if (!m_shown)
        return;
    // Signalled on each read, whereas noteMenuRead() signals only the first one per connection.
    m_readByHost = true;
    emit hostRead();
}

void SniItem::noteMenuRead()
{
    if (m_menuReadByHost || !m_shown)
        return;
    m_menuReadByHost = true;
    emit menuRead();
}

void SniItem::hide()
{
    // Also fits an item that was never shown: without a connection name, leaveBus() has nothing to
    // do.
    SniRegistrar::instance()->remove(this);
    leaveBus();
    m_shown = false;
}

void SniItem::leaveBus()
{
    if (m_connectionName.isEmpty())
        return;
    // Leaving the bus is what tells the watcher the item is gone.
    if (QDBusConnection bus(m_connectionName); bus.isConnected()) {
        bus.unregisterObject(kItemPath);
        bus.unregisterObject(kMenuPath);
    }
    // The local copy of the connection has gone out of scope by now; one still alive would keep
    // the connection open, and the watcher would not see the item leave.
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_connectionName.clear();
    // Takes the adaptor along as its child. The pointers are reset because joinBus() makes new
    // holders for the next connection.
    delete m_itemObject;
    m_itemObject = nullptr;
    delete m_menuObject;
    m_menuObject = nullptr;
}

void SniItem::setName(const QString& id, const QString& title)
{
    m_id = id;
    m_title = title;
}

void SniItem::setIcon(const QIcon& icon)
{
    // Rendered once here, and host reads are served from the stored result. The signal carries no
    // picture: the host answers it by reading IconPixmap again. Before the item is shown, the
    // picture is just kept for the first read.
    m_pixmaps = pixmapsOf(icon);
    if (m_shown)
        emit newIcon();
}

void SniItem::setToolTip(const QString& tip)
{
    m_tip = tip;
    if (m_shown)
        emit newToolTip();
}

void SniItem::setMenu(QMenu* menu)
{
    m_exporter.setMenu(menu);
}

#include "SniItem.moc"
