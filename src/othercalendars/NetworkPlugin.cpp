/*
 * Implements the network interface with Qt Network and the secret store with QtKeychain. A session
 * holds one access manager that its transfers share, so connections are reused among them. Secret
 * jobs run on their own and report through a signal tied to the caller's context, so a caller that
 * goes away loses the answer but does not stop the job.
 */
#include "NetworkPlugin.h"

#include "QtHttpTransfer.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QSslConfiguration>

#include <qt6keychain/keychain.h>

namespace {

class QtNetworkSession : public QObject, public NetworkSession
{
public:
    explicit QtNetworkSession(QObject* parent)
        : QObject(parent), m_network(new QNetworkAccessManager(this))
    {
    }

    HttpTransfer* send(const HttpRequest& request, std::function<void(const HttpAnswer&)> done, QObject* owner) override
    {
        return new QtHttpTransfer(*m_network, request, std::move(done), m_answered, owner);
    }

    void setAnsweredHook(std::function<void(const QByteArray&, const QUrl&)> hook) override
    {
        m_answered = std::move(hook);
    }

private:
    QNetworkAccessManager* m_network;
    QtHttpTransfer::AnsweredHook m_answered;
};

// Servers with a certificate of their own making are trusted through a file
// the user names, never by turning the check off.
void trustExtraCertificates()
{
    // Runs once per process, so the variable is read at the first session and later changes to it
    // have no effect.
    static const bool once = [] {
        const QByteArray extra = qgetenv("TAVRIN_CA_CERTIFICATES");
        if (!extra.isEmpty()) {
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            // Adds to the default configuration's certificates instead of replacing them. When the
            // file yields none, the default stays as it was.
            if (config.addCaCertificates(QString::fromLocal8Bit(extra), QSsl::Pem))
                QSslConfiguration::setDefaultConfiguration(config);
        }
        return true;
    }();
    Q_UNUSED(once);
}

// Not owned by us: libsecret calls back into a job even after its owner is
// gone, so each job lives until it has finished and then deletes itself.
template<typename Job>
Job* newJob(const QString& service, const QString& key)
{
    auto* job = new Job(service);
    job->setAutoDelete(true);
    // Without a secret store the job must fail: the fallback would write the password unencrypted.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// A missing entry gets its own outcome, so a caller can tell "no password saved" from a store that
// failed. The text is left empty for writes.
SecretResult resultOf(const QKeychain::Job* job, const QString& text = {})
{
    SecretResult r;
    if (job->error() == QKeychain::NoError) {
        r.outcome = SecretResult::Outcome::Done;
        r.text = text;
    } else if (job->error() == QKeychain::EntryNotFound) {
        r.outcome = SecretResult::Outcome::NotFound;
    } else {
        r.outcome = SecretResult::Outcome::Failed;
        r.error = job->errorString();
    }
    return r;
}

} // namespace

NetworkSession* NetworkPlugin::createSession(QObject* parent)
{
    // Must come before the session exists, so that its first request already uses the extra
    // certificates.
    trustExtraCertificates();
    return new QtNetworkSession(parent);
}

void NetworkPlugin::readSecret(const QString& service, const QString& key, QObject* context,
                               std::function<void(const SecretResult&)> done)
{
    auto* job = newJob<QKeychain::ReadPasswordJob>(service, key);
    // With context as receiver, Qt drops the connection when the context is deleted. The job
    // pointer is good inside the lambda because the job deletes itself only after the signal.
    connect(job, &QKeychain::Job::finished, context, [job, done](QKeychain::Job*) {
        if (done)
            done(resultOf(job, job->textData()));
    });
    job->start();
}

void NetworkPlugin::writeSecret(const QString& service, const QString& key, const QString& text, QObject* context,
                                std::function<void(const SecretResult&)> done)
{
    auto* job = newJob<QKeychain::WritePasswordJob>(service, key);
    job->setTextData(text);
    connect(job, &QKeychain::Job::finished, context, [job, done](QKeychain::Job*) {
        if (done)
            done(resultOf(job));
    });
    job->start();
}

void NetworkPlugin::deleteSecret(const QString& service, const QString& key)
{
    // Nobody is told the outcome; the job still frees itself when it is done.
    newJob<QKeychain::DeletePasswordJob>(service, key)->start();
}

bool NetworkPlugin::watchReachability(QObject* context, std::function<void(bool)> changed, bool* onlineNow)
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    QNetworkInformation* info = QNetworkInformation::instance();
    // Only full Online counts, so a machine that reaches just its local network is reported as
    // offline.
    if (onlineNow)
        *onlineNow = info->reachability() == QNetworkInformation::Reachability::Online;
    // A step from Disconnected to Local reports false twice, so the receiver must compare with the
    // last value to find a real change.
    connect(info, &QNetworkInformation::reachabilityChanged, context, [changed](QNetworkInformation::Reachability r) {
        changed(r == QNetworkInformation::Reachability::Online);
    });
    return true;
}
