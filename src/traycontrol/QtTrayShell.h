#pragma once

#include "TrayShell.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class QMenu;

// The shell over QSystemTrayIcon, one tray icon per (window, uID).
// - Add fails when no tray host runs or the icon is already added; modify
//   fails when the icon is not added or the host is gone; delete fails when
//   the icon is not added.
// - A modify that changes neither picture nor tip asks nothing of the host.
// - No QSystemTrayIcon exists before a tray host does: Qt settles the tray
//   protocol and whether a tray exists at the first one it sees.
// - Qt's activation reasons become the shell's mouse messages, a left
//   trigger soon after the previous left press becoming a double click.
class ORVSYSTR6_EXPORT QtTrayShell : public QObject, public TrayShell
{
    Q_OBJECT

public:
    explicit QtTrayShell(QObject* parent = nullptr);
    ~QtTrayShell() override;

    // The process-wide shell the controls use unless told otherwise.
    static QtTrayShell* instance();

    bool NotifyIcon(quint32 message, const NotifyRecord& record) override;
    void SetIconMenu(quintptr hWnd, quint32 uID, QMenu* menu) override;
    void WindowDestroyed(quintptr hWnd) override;
    QRect IconGeometry(quintptr hWnd, quint32 uID) const override;

    // Requests sent to the tray host (show, hide, new picture, new tip).
    int RequestCount() const { return m_requests; }
    // The tray icon of a record, for finding it on screen; null if never added.
    QSystemTrayIcon* TrayIconOf(quintptr hWnd, quint32 uID) const;

    // Whether a tray host runs now: an owner of the XEmbed tray selection of
    // the screen or a StatusNotifierItem watcher with a registered host.
    static bool HostPresent();
    static bool XEmbedHostPresent();
    static bool StatusNotifierHostPresent();

    // Turns an activation into the shell's mouse messages (public for tests).
    void Activate(quintptr hWnd, quint32 uID, QSystemTrayIcon::ActivationReason reason);
    // Double-click time used to join two left triggers (tests may replace it).
    void SetDoubleClickTimeSource(std::function<int()> source);

private:
    struct Entry
    {
        std::unique_ptr<QSystemTrayIcon> icon;
        bool added = false;
        quint32 callbackMessage = 0;
        qint64 hIcon = 0;
        QIcon picture;
        QString tip;
        QPointer<QMenu> menu;
        QElapsedTimer lastLeftPress;
    };
    using Key = QPair<quintptr, quint32>;

    void applyPicture(Entry& entry, const NotifyRecord& record, bool force);
    void applyTip(Entry& entry, const NotifyRecord& record, bool force);
    void send(const Key& key, quint32 mouseMessage);

    std::map<Key, Entry> m_entries;
    int m_requests = 0;
    bool m_sni = false;
    bool m_protocolKnown = false;
    std::function<int()> m_doubleClickTime;
};
