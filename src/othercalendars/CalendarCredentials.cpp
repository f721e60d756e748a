/*
 * Keeps calendar passwords in two layers: a table in memory for this run, and the desktop's secret
 * store behind it. read() looks in the table first, while store() and remove() change the table
 * before the store. When the store fails it is marked unavailable, and from then on the table
 * alone is used until checkSecretStore() finds the store working.
 */
#include "CalendarCredentials.h"

#include "othercalendars/NetworkAccessLoader.h"

namespace {
QString service()
{
    return QLatin1String(CalendarCredentials::Service);
}
} // namespace

CalendarCredentials::CalendarCredentials(QObject* parent)
    : QObject(parent)
{
}

// The path is not part of the key, so calendars of one user on one server share a password.
// Leaving the port out or writing 443 gives the same key for https, and webcal counts as https.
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

// `done` may run before this returns, when the table has the password or the store is off;
// otherwise it runs later.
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
    networkAccess().readSecret(service(), key, this, [this, key, name, done](const SecretResult& r) {
        if (r.outcome == SecretResult::Outcome::Done) {
            // Kept for this run, so a refresh every few minutes does not ask the store again.
            m_session.insert(key, r.text);
            done({name, r.text});
            return;
        }
        // Finding no entry is not a failure and leaves the store available.
        if (r.outcome == SecretResult::Outcome::Failed) {
            m_lastError = r.error;
            setAvailable(false);
        }
        done({name, {}});
    });
}

// Asks even when the store is marked unavailable, so this can turn it back on. A missing key still
// proves that the store answers.
void CalendarCredentials::checkSecretStore(std::function<void(bool)> done)
{
    networkAccess().readSecret(service(), QStringLiteral("store check"), this, [this, done](const SecretResult& r) {
        const bool there = r.outcome != SecretResult::Outcome::Failed;
        if (!there)
            m_lastError = r.error;
        setAvailable(there);
        if (done)
            done(there);
    });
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
    // Entered before the write, so read() finds the password at once and still has it if the write
    // fails.
    m_session.insert(key, credentials.password);
    if (!m_available) {
        if (done)
            done(false);
        return;
    }
    networkAccess().writeSecret(service(), key, credentials.password, this, [this, done](const SecretResult& r) {
        const bool ok = r.outcome == SecretResult::Outcome::Done;
        if (!ok) {
            m_lastError = r.error;
            setAvailable(false);
        }
        if (done)
            done(ok);
    });
}

// With the store unavailable, just the entry in memory is removed.
void CalendarCredentials::remove(const QUrl& url, const QString& user)
{
    const QString key = keyFor(url, user);
    m_session.remove(key);
    if (!m_available)
        return;
    networkAccess().deleteSecret(service(), key);
}
