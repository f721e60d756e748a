/*
 * Gives the program its one NetworkAccess, taken from the plugin or, when that fails to load, from
 * a substitute that fails politely. The substitute keeps the interface's timing: its answers come
 * later from the event loop, and not at all once the owner or context is gone. Callers therefore
 * need no separate path for a missing plugin.
 */
#include "NetworkAccessLoader.h"

#include "platform/ProgramPlugin.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

namespace {

// Stands in for a plugin that could not be loaded.
class NoNetwork : public NetworkAccess
{
    class Session : public QObject, public NetworkSession
    {
    public:
        Session(QObject* parent, QString why) : QObject(parent), m_why(std::move(why)) {}
        HttpTransfer* send(const HttpRequest& request, std::function<void(const HttpAnswer&)> done, QObject* owner) override
        {
            auto* t = new Transfer(owner);
            HttpAnswer answer;
            answer.failure = HttpAnswer::Failure::Network;
            answer.url = request.url;
            // HttpAnswer::errorText() adds the full stop to this text, so the reason is worded
            // without one.
            answer.networkError = m_why;
            // The transfer is the timer's context: deleting its owner deletes it and drops the
            // pending answer.
            QTimer::singleShot(0, t, [t, answer, done = std::move(done)] {
                t->deleteLater();
                if (done)
                    done(answer);
            });
            return t;
        }
        void setAnsweredHook(std::function<void(const QByteArray&, const QUrl&)>) override {}

    private:
        class Transfer : public QObject, public HttpTransfer
        {
        public:
            using QObject::QObject;
            void abort() override {}
        };
        QString m_why;
    };

public:
    explicit NoNetwork(QString why) : m_why(std::move(why)) {}
    NetworkSession* createSession(QObject* parent) override { return new Session(parent, m_why); }
    void readSecret(const QString&, const QString&, QObject* context, std::function<void(const SecretResult&)> done) override
    {
        fail(context, std::move(done));
    }
    void writeSecret(const QString&, const QString&, const QString&, QObject* context,
                     std::function<void(const SecretResult&)> done) override
    {
        fail(context, std::move(done));
    }
    void deleteSecret(const QString&, const QString&) override {}
    // False tells the caller that no report will follow; the online flag it passed keeps its
    // value.
    bool watchReachability(QObject*, std::function<void(bool)>, bool*) override { return false; }

private:
    void fail(QObject* context, std::function<void(const SecretResult&)> done)
    {
        SecretResult r;
        r.outcome = SecretResult::Outcome::Failed;
        r.error = m_why;
        // Delayed even though the result is known, so a caller never sees its callback run before
        // readSecret() or writeSecret() has returned.
        QTimer::singleShot(0, context, [r, done = std::move(done)] {
            if (done)
                done(r);
        });
    }
    QString m_why;
};

} // namespace

NetworkAccess& networkAccess()
{
    // A static local, so the load is tried once and its outcome, good or bad, stays for the whole
    // run. The object is never deleted here, which keeps the returned reference valid.
    static NetworkAccess* const access = []() -> NetworkAccess* {
        QString error;
        // The check turns down a root object that does not implement NetworkAccess, and the cast
        // below gives null for a failed load.
        QObject* root = loadProgramPlugin(QStringLiteral(TAVRIN_NETWORK_PLUGIN_FILE),
                                          [](QObject* o) { return qobject_cast<NetworkAccess*>(o) != nullptr; }, &error);
        if (auto* found = qobject_cast<NetworkAccess*>(root))
            return found;
        qWarning("TavrinCal: other calendars and sync are offline, the network plugin could not be loaded: %s",
                 qPrintable(error));
        return new NoNetwork(QCoreApplication::translate("OtherCalendars", "The program's network plugin could not be loaded"));
    }();
    return *access;
}
