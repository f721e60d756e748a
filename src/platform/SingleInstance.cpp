#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <unistd.h>

namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

// Local socket addresses are limited to 107 bytes.
constexpr int kMaxSocketPath = 100;

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QString base = QStringLiteral("%1-%2").arg(name).arg(::getuid());
    m_lockPath = QDir(folder).filePath(base + QStringLiteral(".lock"));
    m_serverName = QDir(folder).filePath(base + QStringLiteral(".socket"));
    if (m_serverName.toLocal8Bit().size() > kMaxSocketPath) {
        // Too long for a socket address: a name in the temporary folder that
        // still tells users and runtime folders apart.
        const QByteArray hash = QCryptographicHash::hash(QFileInfo(folder).absoluteFilePath().toUtf8(),
                                                         QCryptographicHash::Sha1).toHex().left(16);
        m_serverName = base + QLatin1Char('-') + QString::fromLatin1(hash);
    }
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

bool SingleInstance::tryBecomePrimary()
{
    if (m_primary)
        return true;
    QDir().mkpath(QFileInfo(m_lockPath).absolutePath());
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Held for the whole run: only a dead owner makes it stale, never its age.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            m_lock.reset();
            return false;
        }
        // No lock can be made at all (read-only folder): run rather than not
        // start, without the guard.
        qWarning("TavrinCal: cannot create the lock file %s", qPrintable(m_lockPath));
        m_lock.reset();
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    // A crashed run leaves its socket file behind; the lock says it is ours now.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName))
        qWarning("TavrinCal: cannot listen on %s: %s", qPrintable(m_serverName), qPrintable(m_server->errorString()));
    m_primary = true;
    return true;
}

bool SingleInstance::notifyPrimary(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000)))) {
            socket.write(kActivate);
            if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
                return false;
            while (!socket.canReadLine()) {
                if (deadline.hasExpired() || !socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                    return false;
            }
            return socket.readLine() == kAnswer;
        }
        // Not listening yet (it is starting) or gone (it is ending): try again.
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return false;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A client that never says anything is not kept forever.
        QTimer::singleShot(5000, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > 64)
                    socket->abort();
                return;
            }
            if (socket->readLine(64) == kActivate) {
                socket->write(kAnswer);
                socket->flush();
                // Shown from the event loop, not from inside the socket's handler.
                QMetaObject::invokeMethod(this, &SingleInstance::requestActivation, Qt::QueuedConnection);
            }
            socket->disconnectFromServer();
        });
    }
}

void SingleInstance::requestActivation()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::activationRequested)))
        emit activationRequested();
    else
        m_pendingActivation = true;
}

void SingleInstance::connectNotify(const QMetaMethod& signal)
{
    // A request that came while the program was still starting is delivered
    // once someone listens.
    if (signal == QMetaMethod::fromSignal(&SingleInstance::activationRequested) && m_pendingActivation) {
        m_pendingActivation = false;
        QMetaObject::invokeMethod(this, &SingleInstance::activationRequested, Qt::QueuedConnection);
    }
}
