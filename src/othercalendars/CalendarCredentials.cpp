#include "CalendarCredentials.h"

#include <qt6keychain/keychain.h>

namespace {

// Not owned by us: libsecret calls back into a job even after its owner is
// gone, so each job lives until it has finished and then deletes itself.
template<typename Job>
Job* newJob()
{
    auto* job = new Job(QLatin1String(CalendarCredentials::Service));
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    return job;
}

} // namespace

CalendarCredentials::CalendarCredentials(QObject* parent)
    : QObject(parent)
{
}

QString CalendarCredentials::keyFor(const QUrl& url, const QString& user)
{
    QUrl u = url;
    QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("webcal") || scheme == QLatin1String("webcals"))
        scheme = QStringLiteral("https");
    const QString name = user.isEmpty() ? u.userName() : user;
    const int port = u.port(scheme == QLatin1String("http") ? 80 : 443);
    return QStringLiteral("%1://%2@%3:%4").arg(scheme, name, u.host().toLower()).arg(port);
}

void CalendarCredentials::setAvailable(bool available)
{
    if (m_available == available)
        return;
    m_available = available;
    emit secretStoreAvailabilityChanged(available);
}

void CalendarCredentials::read(const QUrl& url, const QString& user, std::function<void(Credentials)> done)
{
    const QString key = keyFor(url, user);
    const QString name = user.isEmpty() ? url.userName() : user;
    auto found = m_session.constFind(key);
    if (found != m_session.cend()) {
        done({name, *found});
        return;
    }
    if (!m_available) {
        done({name, {}});
        return;
    }
    auto* job = newJob<QKeychain::ReadPasswordJob>();
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [this, job, key, name, done](QKeychain::Job*) {
        if (job->error() == QKeychain::NoError) {
            // Kept for this run, so a refresh every few minutes does not ask the store again.
            m_session.insert(key, job->textData());
            done({name, job->textData()});
            return;
        }
        if (job->error() != QKeychain::EntryNotFound) {
            m_lastError = job->errorString();
            setAvailable(false);
        }
        done({name, {}});
    });
    job->start();
}

void CalendarCredentials::checkSecretStore(std::function<void(bool)> done)
{
    auto* job = newJob<QKeychain::ReadPasswordJob>();
    job->setKey(QStringLiteral("store check"));
    connect(job, &QKeychain::Job::finished, this, [this, job, done](QKeychain::Job*) {
        const bool there = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        if (!there)
            m_lastError = job->errorString();
        setAvailable(there);
        if (done)
            done(there);
    });
    job->start();
}

void CalendarCredentials::store(const QUrl& url, const Credentials& credentials, std::function<void(bool)> done)
{
    const QString key = keyFor(url, credentials.user);
    if (credentials.password.isEmpty()) {
        remove(url, credentials.user);
        if (done)
            done(true);
        return;
    }
    m_session.insert(key, credentials.password);
    if (!m_available) {
        if (done)
            done(false);
        return;
    }
    auto* job = newJob<QKeychain::WritePasswordJob>();
    job->setKey(key);
    job->setTextData(credentials.password);
    connect(job, &QKeychain::Job::finished, this, [this, job, done](QKeychain::Job*) {
        const bool ok = job->error() == QKeychain::NoError;
        if (!ok) {
            m_lastError = job->errorString();
            setAvailable(false);
        }
        if (done)
            done(ok);
    });
    job->start();
}

void CalendarCredentials::remove(const QUrl& url, const QString& user)
{
    const QString key = keyFor(url, user);
    m_session.remove(key);
    if (!m_available)
        return;
    auto* job = newJob<QKeychain::DeletePasswordJob>();
    job->setKey(key);
    job->start();
}
