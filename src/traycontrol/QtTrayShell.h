#pragma once

#include "TrayShell.h"
#include "XEmbedIcon.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>
#include <optional>

class QMenu;

class SniItem;

// The shell: XEmbed trays through an icon window of our own, StatusNotifierItem
// hosts through an item of our own (each icon its own name, a menu the host can
// draw, no call that waits for the host). One tray icon per (window, uID).
// - Add fails when no tray host runs or the icon is already added; modify
//   fails when the icon is not added or the host is gone; delete fails when
//   the icon is not added.
// - A modify that changes neither picture nor tip asks nothing of the host.
// - An XEmbed icon window exists only while docked: a tray that restarts or
//   gives way to a StatusNotifierItem host loses it, and the next add makes
//   a new one.
// - Mouse messages are posted, as presses, releases and double clicks (a
//   press of the same button within the double-click time), from the icon
//   window's own button events over XEmbed and from the host's activations
//   over StatusNotifierItem.
class QtTrayShell : public QObject, public TrayShell
{
    Q_OBJECT

public:
    explicit QtTrayShell(QObject* parent = nullptr);
    ~QtTrayShell() override;

    // The process-wide shell the controls use unless told otherwise.
    static QtTrayShell* instance();

    bool NotifyIcon(quint32 message, const NotifyRecord& record) override;
    void SetIconMenu(quintptr hWnd, quint32 uID, QMenu* menu) override;
    void SetIconName(quintptr hWnd, quint32 uID, const QString& id, const QString& title) override;
    void SetIconLongTip(quintptr hWnd, quint32 uID, const QString& tip) override;
    void WindowDestroyed(quintptr hWnd) override;
    QRect IconGeometry(quintptr hWnd, quint32 uID) const override;

    // Requests sent to the tray host (show, hide, new picture, new tip).
    int RequestCount() const { return m_requests; }
    // The XEmbed icon window of a record, for finding it on screen; null
    // unless added over XEmbed.
    XEmbedIcon* TrayIconOf(quintptr hWnd, quint32 uID) const;
    // The StatusNotifierItem of a record; null if never added over it.
    SniItem* StatusNotifierItemOf(quintptr hWnd, quint32 uID) const;

    // Whether a tray host runs now: an owner of the XEmbed tray selection of
    // the screen or a StatusNotifierItem watcher with a registered host.
    static bool HostPresent();
    static bool XEmbedHostPresent();
    static bool StatusNotifierHostPresent();
    // Where the host puts a newly added icon, when known without measuring:
    // 1 right of the others, -1 left of them, 0 unknown (XEmbed trays, whose
    // icons' places can be measured, and hosts not known here).
    static int HostOrder();
    // The program that hosts the StatusNotifierItems, if any.
    static QString StatusNotifierHostProgram();
    // The item names the host remembers, in its order, left to right (see
    // orvSysTray::HostKnownItems).
    static QStringList HostKnownItems();

    // Turns an activation into the shell's mouse messages (public for tests).
    void Activate(quintptr hWnd, quint32 uID, QSystemTrayIcon::ActivationReason reason);
    // Double-click time used to join two presses (tests may replace it).
    void SetDoubleClickTimeSource(std::function<int()> source);

private:
    struct Entry
    {
        std::unique_ptr<XEmbedIcon> icon;
        std::unique_ptr<SniItem> sni;
        bool added = false;
        quint32 callbackMessage = 0;
        qint64 hIcon = 0;
        QIcon picture;
        QString tip;
        QString fieldTip;
        QString longTip;
        QPointer<QMenu> menu;
        QString itemId;
        QString itemTitle;
        // In ms: the X server's time for presses read off the icon's window,
        // so that a busy program still sees the user's timing; ours otherwise.
        std::optional<quint64> lastPress[3];
    };
    using Key = QPair<quintptr, quint32>;

    void applyPicture(Entry& entry, const NotifyRecord& record, bool force);
    void applyTip(Entry& entry, const NotifyRecord& record, bool force);
    bool addOverXEmbed(const Key& key, Entry& entry, const NotifyRecord& record);
    bool addOverStatusNotifier(const Key& key, Entry& entry, const NotifyRecord& record);
    void exportMenu(Entry& entry);
    void removeIcon(Entry& entry);
    void removeXEmbedIcon(Entry& entry);
    void send(const Key& key, quint32 mouseMessage);
    void press(const Key& key, int button, quint64 serverTime = 0);
    void release(const Key& key, int button);
    void hostChanged();
    void iconPlaced();
    QSet<quintptr> windowsWithIcons(bool xembedOnly) const;

    std::map<Key, Entry> m_entries;
    int m_requests = 0;
    QString m_sniOwner;
    quint32 m_xembedOwner = 0;
    bool m_placedPending = false;
    std::function<int()> m_doubleClickTime;
};
