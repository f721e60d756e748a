#pragma once

#include "OrvSysTr6.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>

class QDBusServiceWatcher;

// Whether a tray host runs, learnt from notifications rather than asked for:
// the X server reports each new owner of the XEmbed tray selection (XFixes),
// the bus reports the StatusNotifierWatcher coming and going. Nothing is
// sent to a host, ever; the X server and the bus are asked only at start.
class TrayHostWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    static TrayHostWatch* instance();

    bool xembedPresent() const { return m_xembedOwner != 0; }
    // A watcher: items wait with it for its host, which may register a
    // moment later and not say so. Panels that also take XEmbed icons (MATE,
    // Xfce) start their watcher after their XEmbed tray.
    bool statusNotifierPresent() const { return !m_watcherOwner.isEmpty(); }
    // The program that owns the StatusNotifierWatcher ("xfce4-panel",
    // "gnome-shell", ...), empty when none or unknown.
    QString watcherProgram() const { return m_watcherProgram; }
    QString watcherOwner() const { return m_watcherOwner; }
    quint32 xembedOwner() const { return m_xembedOwner; }
    // Queries the X server and the bus once more (tests, start-up).
    void refresh();
    // Questions asked so far (of the X server, the bus or the watcher).
    int queries() const { return m_queries; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void changed();

private:
    TrayHostWatch();
    void watchXEmbed();
    void watcherOwnerChanged(const QString& owner);
    QString programOf(const QString& busName);

    quint32 m_selection = 0;
    quint8 m_xfixesEvent = 0;
    quint32 m_xembedOwner = 0;
    bool m_xembedWatched = false;
    QString m_watcherOwner;
    QString m_watcherProgram;
    int m_queries = 0;
    QDBusServiceWatcher* m_serviceWatcher = nullptr;
};
