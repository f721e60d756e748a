#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");
// "open " and a file's absolute path, percent-encoded, then a line feed.
const QByteArray kOpen = QByteArrayLiteral("open ");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

// Local socket addresses are limited to 107 bytes.
constexpr int kMaxSocketPath = 100;

// A client that sends more than a request's line is not listened to; a
// path may take most of it.
constexpr int kMaxRequest = 16384;
// The answer is short.
constexpr int kMaxAnswer = 64;

bool socketAddress(const QByteArray& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Waits for `events` on fd until the deadline; false on timeout or error.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, int(std::clamp<qint64>(deadline.remainingTime(), 0, 1000)));
        if (r > 0)
            return (p.revents & events) != 0;
        if (r < 0 && errno != EINTR)
            return false;
        if (r == 0 && deadline.hasExpired())
            return false;
    }
}

// One request over a fresh connection; true once the running copy answered.
bool askOnce(const QByteArray& path, const QByteArray& request, const QDeadlineTimer& deadline, bool& connected)
{
    connected = false;
    sockaddr_un address;
    if (!socketAddress(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool answered = false;
    int r = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (r < 0 && (errno == EINPROGRESS || errno == EAGAIN) && waitFor(fd, POLLOUT, deadline)) {
        int error = 0;
        socklen_t size = sizeof error;
        r = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 0 : -1;
    }
    if (r == 0) {
        connected = true;
        if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size()) {
            QByteArray reply;
            char buffer[kMaxAnswer];
            while (!reply.contains('\n') && reply.size() < kMaxAnswer && waitFor(fd, POLLIN, deadline)) {
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0 && !(n < 0 && (errno == EINTR || errno == EAGAIN)))
                    break;
                if (n > 0)
                    reply.append(buffer, n);
            }
            answered = reply == kAnswer;
        }
    }
    ::close(fd);
    return answered;
}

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
    m_socketPath = QFile::encodeName(m_serverName.contains(QLatin1Char('/'))
                                         ? m_serverName
                                         : QDir(QDir::tempPath()).filePath(m_serverName));
}

SingleInstance::~SingleInstance()
{
    if (m_listenFd >= 0) {
        delete m_listener;
        ::close(m_listenFd);
        ::unlink(m_socketPath.constData());
    }
    // The socket is gone before the next copy may take the lock.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

bool SingleInstance::tryBecomePrimary()
{
    if (m_primary)
        return true;
    QDir().mkpath(QFileInfo(m_lockPath).absolutePath());
    // A lock the kernel holds for the open file, for the whole run: it goes
    // with its process however that ends, so a killed copy leaves nothing
    // stale to detect and nothing has to be flushed to disk at start.
    const QByteArray path = QFile::encodeName(m_lockPath);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_lockFd = fd;
        // Who holds it, for a person looking.
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        [[maybe_unused]] const bool told =
            ::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), size_t(pid.size())) == pid.size();
    } else if (fd >= 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return false;
    } else {
        if (fd >= 0)
            ::close(fd);
        // No lock can be made at all (read-only folder): run rather than not
        // start, without the guard.
        qWarning("TavrinCal: cannot create the lock file %s", qPrintable(m_lockPath));
    }
    if (!listen())
        qWarning("TavrinCal: cannot listen on %s: %s", m_socketPath.constData(), std::strerror(errno));
    m_primary = true;
    return true;
}

bool SingleInstance::listen()
{
    sockaddr_un address;
    if (!socketAddress(m_socketPath, address)) {
        errno = ENAMETOOLONG;
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // A crashed run leaves its socket file behind; the lock says it is ours now.
    ::unlink(m_socketPath.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0
        || ::chmod(m_socketPath.constData(), S_IRUSR | S_IWUSR) < 0 || ::listen(fd, 8) < 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    m_listenFd = fd;
    m_listener = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    return true;
}

bool SingleInstance::notifyPrimary(int timeoutMs) const
{
    return ask(kActivate, timeoutMs);
}

bool SingleInstance::openInPrimary(const QString& filePath, int timeoutMs) const
{
    const QByteArray request = kOpen + QFileInfo(filePath).absoluteFilePath().toUtf8().toPercentEncoding("/") + '\n';
    if (request.size() > kMaxRequest)
        return false;
    return ask(request, timeoutMs);
}

bool SingleInstance::ask(const QByteArray& request, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        bool connected = false;
        const bool answered = askOnce(m_socketPath, request, deadline, connected);
        if (connected)
            return answered;
        // Not listening yet (it is starting) or gone (it is ending): try again.
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return false;
}

void SingleInstance::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // EAGAIN: all taken
        }
        serveClient(fd);
    }
}

void SingleInstance::serveClient(int fd)
{
    // The client lives as long as its notifier; the timer ends a client that
    // never says anything.
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    auto* timeout = new QTimer(notifier);
    auto request = std::make_shared<QByteArray>();
    auto finish = [notifier, timeout, fd] {
        timeout->stop();
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(fd);
    };
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, notifier, finish);
    timeout->start(5000);
    connect(notifier, &QSocketNotifier::activated, this, [this, fd, request, finish] {
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n > 0)
            request->append(buffer, n);
        if (n > 0 && !request->contains('\n') && request->size() <= kMaxRequest)
            return; // the rest of the line is on its way
        const QByteArray line = request->left(request->indexOf('\n') + 1);
        if (line == kActivate) {
            ::send(fd, kAnswer.constData(), size_t(kAnswer.size()), MSG_NOSIGNAL);
            // Shown from the event loop, not from inside the socket's handler.
            QMetaObject::invokeMethod(this, &SingleInstance::requestActivation, Qt::QueuedConnection);
        } else if (line.startsWith(kOpen) && line.size() > kOpen.size() + 1) {
            const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(kOpen.size()).chopped(1)));
            if (path.startsWith(QLatin1Char('/'))) {
                ::send(fd, kAnswer.constData(), size_t(kAnswer.size()), MSG_NOSIGNAL);
                QMetaObject::invokeMethod(this, [this, path] { requestOpen(path); }, Qt::QueuedConnection);
            }
        }
        finish();
    });
}

void SingleInstance::requestActivation()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::activationRequested)))
        emit activationRequested();
    else
        m_pendingActivation = true;
}

void SingleInstance::requestOpen(const QString& path)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::openRequested)))
        emit openRequested(path);
    else
        m_pendingOpens.append(path);
}

void SingleInstance::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&SingleInstance::openRequested) && !m_pendingOpens.isEmpty()) {
        const QStringList paths = std::exchange(m_pendingOpens, {});
        for (const QString& path : paths)
            QMetaObject::invokeMethod(this, [this, path] { emit openRequested(path); }, Qt::QueuedConnection);
    }
    // A request that came while the program was still starting is delivered
    // once someone listens.
    if (signal == QMetaMethod::fromSignal(&SingleInstance::activationRequested) && m_pendingActivation) {
        m_pendingActivation = false;
        QMetaObject::invokeMethod(this, &SingleInstance::activationRequested, Qt::QueuedConnection);
    }
}
