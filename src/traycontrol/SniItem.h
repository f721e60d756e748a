#pragma once

#include "OrvSysTr6.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <QMenu>

class QAction;

// The D-Bus shapes of a StatusNotifierItem and of an exported menu.
struct SniPixmap
{
    int width = 0;
    int height = 0;
    QByteArray argb; // ARGB32, network byte order
};
using SniPixmapList = QList<SniPixmap>;

struct SniToolTip
{
    QString iconName;
    SniPixmapList pixmaps;
    QString title;
    QString text;
};

struct SniMenuLayout
{
    int id = 0;
    QVariantMap properties;
    QList<SniMenuLayout> children;
};

struct SniMenuItem
{
    int id = 0;
    QVariantMap properties;
};
using SniMenuItemList = QList<SniMenuItem>;

struct SniMenuItemKeys
{
    int id = 0;
    QStringList names;
};
using SniMenuItemKeysList = QList<SniMenuItemKeys>;

struct SniMenuEvent
{
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using SniMenuEventList = QList<SniMenuEvent>;

Q_DECLARE_METATYPE(SniPixmap)
Q_DECLARE_METATYPE(SniToolTip)
Q_DECLARE_METATYPE(SniMenuLayout)
Q_DECLARE_METATYPE(SniMenuItem)
Q_DECLARE_METATYPE(SniMenuItemKeys)
Q_DECLARE_METATYPE(SniMenuEvent)

class QDBusArgument;
QDBusArgument& operator<<(QDBusArgument& arg, const SniPixmap& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, SniPixmap& value);
QDBusArgument& operator<<(QDBusArgument& arg, const SniToolTip& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, SniToolTip& value);
QDBusArgument& operator<<(QDBusArgument& arg, const SniMenuLayout& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, SniMenuLayout& value);
QDBusArgument& operator<<(QDBusArgument& arg, const SniMenuItem& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, SniMenuItem& value);
QDBusArgument& operator<<(QDBusArgument& arg, const SniMenuItemKeys& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, SniMenuItemKeys& value);
QDBusArgument& operator<<(QDBusArgument& arg, const SniMenuEvent& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, SniMenuEvent& value);

// A QMenu as the host-drawn menu of a StatusNotifierItem: captions with their
// mnemonic written the way such hosts read it, enabled states followed live,
// a picture-only item exported as the window's icon and its caption.
class SniMenuExporter : public QObject
{
    Q_OBJECT

public:
    explicit SniMenuExporter(QObject* parent = nullptr);
    void setMenu(QMenu* menu);
    QMenu* menu() const { return m_menu; }

    uint revision() const { return m_revision; }
    // The host's reads: what they return is what the host is taken to know.
    SniMenuLayout layout(int parentId, int depth, const QStringList& names);
    QVariantMap properties(int id, const QStringList& names);
    // Every item's id (the menu's own 0 first).
    QList<int> ids();
    bool hasItem(int id) const { return id == 0 || actionOf(id) != nullptr; }
    void event(int id, const QString& eventId);
    // Whether the host's copy is older than the menu; sends what is pending.
    bool aboutToShow(int id);

    // "&&" is a literal "&", "&x" marks the mnemonic, "_" must be doubled.
    static QString label(const QString& caption);

signals:
    // The properties that changed since the host last heard of them, and
    // those that are gone; followed by a new layout revision.
    void itemsChanged(const SniMenuItemList& updated, const SniMenuItemKeysList& removed);
    void layoutChanged(uint revision, int parentId);
    // A host has read the layout.
    void layoutRead();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int idOf(QAction* action);
    QAction* actionOf(int id) const;
    QMenu* menuOf(int id) const;
    void watch(QMenu* menu);
    QVariantMap allProperties(int id) const;
    void sendChanges();

    QPointer<QMenu> m_menu;
    QHash<QAction*, int> m_ids;
    QHash<int, QPointer<QAction>> m_actions;
    int m_nextId = 1;
    uint m_revision = 1;
    uint m_revisionRead = 0;
    // What the host has been given of each item, and the items changed since.
    QHash<int, QVariantMap> m_known;
    QList<int> m_changed;
    bool m_sendPending = false;
};

// One icon over StatusNotifierItem, on a bus connection of its own so each
// icon has its own service name. Never waits for the host: a host that asks
// the item something while the item waits for the host stalls both.
class SniItem : public QObject
{
    Q_OBJECT

public:
    SniItem(const QString& id, const QString& title, QObject* parent = nullptr);
    ~SniItem() override;

    // Registers with the watcher; false when the bus refused the name.
    bool show();
    void hide();
    // Shown again under a new name on a new connection, the old one left:
    // for the registrar, whose turn the item keeps. False (and hidden) when
    // the bus refused.
    bool renew();
    bool isShown() const { return m_shown; }

    void setIcon(const QIcon& icon);
    void setToolTip(const QString& tip);
    // The menu the host shows on a right click; null exports none, so the
    // host asks the item for its context menu instead.
    void setMenu(QMenu* menu);
    // Registers by object path (the watcher takes the sender's bus name)
    // instead of by the item's own service name; takes effect on show().
    void setRegisterByPath(bool byPath) { m_registerByPath = byPath; }

    // Hosts read the name when the item registers: takes effect on show().
    void setName(const QString& id, const QString& title);
    QString id() const { return m_id; }
    QString title() const { return m_title; }
    // Its name on the bus: a new one each time it is shown.
    QString serviceName() const { return m_service; }

    // What the adaptor answers.
    SniPixmapList iconPixmaps() const { return m_pixmaps; }
    SniToolTip toolTip() const;
    QDBusObjectPath menuPath() const;
    SniMenuExporter* exporter() { return &m_exporter; }

    static void registerTypes();

    // Sends the item's registration to the watcher; the answer is not waited
    // for here (SniRegistrar orders the items' registrations).
    QDBusPendingCall sendRegistration();
    // Whether the watcher's list of registered items names this item.
    bool listedIn(const QStringList& registered) const;
    QString connectionName() const { return m_connectionName; }
    // A host has read the item's picture since it was shown.
    bool readByHost() const { return m_readByHost; }
    void noteHostRead();
    // A host has read the item's menu since it was shown.
    bool menuReadByHost() const { return m_menuReadByHost; }
    void noteMenuRead();

signals:
    // 1 left (Activate), 2 right (ContextMenu), 4 middle (SecondaryActivate).
    void activated(int button);
    void newIcon();
    void newToolTip();
    // Each time a host reads the picture.
    void hostRead();
    void menuRead();

private:
    bool joinBus();
    void leaveBus();

    QString m_id;
    QString m_title;
    QString m_service;
    QString m_connectionName;
    bool m_shown = false;
    bool m_registerByPath = false;
    bool m_readByHost = false;
    bool m_menuReadByHost = false;
    QString m_tip;
    SniPixmapList m_pixmaps;
    SniMenuExporter m_exporter;
    QObject* m_itemObject = nullptr;
    QObject* m_menuObject = nullptr;
};
