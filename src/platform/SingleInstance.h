#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QSocketNotifier;

// One copy of the program per user session. The first start holds a lock on
// a file in the user's runtime folder and listens on a local socket; a later
// start finds the lock taken and asks the running copy, over that socket, to
// show itself. The lock ends with its process, however that ends. The socket is a
// plain Unix socket served from the event loop, so starting needs nothing
// beyond QtCore.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // name: the program's own name; the user id and the runtime folder are
    // added to it, so that other users and other sessions never meet.
    explicit SingleInstance(const QString& name = QStringLiteral("TavrinCal"), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening. False when another live process
    // holds the lock (that one is the running copy).
    bool tryBecomePrimary();
    bool isPrimary() const { return m_primary; }

    // Asks the running copy to show itself; true once it has answered. Keeps
    // trying to connect for up to timeoutMs, as the running copy may have
    // just started and not be listening yet. Safe to call from any thread.
    bool notifyPrimary(int timeoutMs = 5000) const;
    // Asks the running copy to open a file (an .ics file given on the
    // command line or by the file manager); true once it has answered.
    bool openInPrimary(const QString& filePath, int timeoutMs = 5000) const;

    QString lockFilePath() const { return m_lockPath; }
    QString serverName() const { return m_serverName; }

signals:
    // Another start asked this copy to show itself.
    void activationRequested();
    // Another start asked this copy to open a file (an absolute path).
    void openRequested(const QString& filePath);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    bool listen();
    void acceptConnections();
    void serveClient(int fd);
    void requestActivation();
    void requestOpen(const QString& path);
    bool ask(const QByteArray& request, int timeoutMs) const;

    QString m_lockPath;
    QString m_serverName;
    QByteArray m_socketPath; // m_serverName as a file path
    int m_lockFd = -1;
    int m_listenFd = -1;
    QSocketNotifier* m_listener = nullptr;
    bool m_primary = false;
    // A request that came before anyone listened to activationRequested.
    bool m_pendingActivation = false;
    QStringList m_pendingOpens;
};
