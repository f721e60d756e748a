#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Posts desktop notifications (org.freedesktop.Notifications). The calls are
// asynchronous, so a slow or hung notification server never blocks the UI.
// Without a session bus or without a server nothing happens and nothing is
// reported: notifications are an extra, never a requirement.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    enum class Urgency : uchar { Low = 0, Normal = 1, Critical = 2 };

    struct Message {
        QString summary;
        QString body;
        Urgency urgency = Urgency::Normal;
        int timeoutMs = -1;              // -1: the server's default, 0: until dismissed
        QPointer<QWidget> raiseOnActivate; // shown and raised when the user activates the notification
    };

    explicit DesktopNotifier(QObject* parent = nullptr);
    DesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);

    // A handle for close(); 0 when there is no bus to post to.
    quint64 notify(const Message& message);
    // Withdraws a notification, also one whose post is still under way.
    void close(quint64 handle);

    static QString serviceName();
    static QString objectPath();

signals:
    void activated(quint64 handle);
    void closed(quint64 handle);

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Posted {
        uint serverId = 0;
        bool closeWhenPosted = false;
        QPointer<QWidget> window;
    };
    void connectSignals();
    quint64 handleOf(uint serverId) const;
    void sendClose(uint serverId);

    QDBusConnection m_bus;
    bool m_signalsConnected = false;
    quint64 m_nextHandle = 1;
    QHash<quint64, Posted> m_posted;
};
