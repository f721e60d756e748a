#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>

class QObject;

// What the calendars ask of the network and of the desktop's secret store.
// The code that does it needs Qt Network and QtKeychain, which bring ten more
// libraries (proxy lookup, Kerberos, the resolver), so it lives in a plugin
// the program loads once the tray icons show (NetworkAccessLoader.h). Only
// plain Qt Core types cross over.

// A user name and password for one server.
struct Credentials
{
    QString user;
    QString password;
    bool isEmpty() const { return user.isEmpty() && password.isEmpty(); }
};

// One HTTP or WebDAV request and the rules it follows.
struct HttpRequest
{
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    QByteArray method;
    QUrl url;
    QByteArray body;
    Headers headers;
    // Given once when the server asks (Basic or Digest); empty: never.
    Credentials credentials;
    // Without progress for this long the request gives up.
    int timeoutMs = 30000;
    // Bodies over this are refused (Failure::TooLarge).
    qint64 maxBodyBytes = 50LL * 1024 * 1024;
    // Followed here, so a loop can be told from a long chain; never from TLS
    // to plain text.
    int maxRedirects = 5;
};

// What came back from one request, redirects followed.
struct HttpAnswer
{
    enum class Failure { None, Network, Timeout, RedirectLoop, TooLarge, Certificate, Aborted };
    Failure failure = Failure::None;
    int status = 0;
    QByteArray body;
    QByteArray etag;
    QByteArray contentType;
    QUrl url;               // where the answer came from, after redirects
    QString networkError;   // Qt's words for Network and Certificate failures
    bool sentCredentials = false; // the server asked and was given them

    bool ok() const { return failure == Failure::None && status / 100 == 2; }
    // One line for the user when !ok() (and not 304).
    QString errorText() const;
};

// One request under way.
class HttpTransfer
{
public:
    virtual ~HttpTransfer() = default;
    // Ends it; its answer says Failure::Aborted.
    virtual void abort() = 0;
};

// Requests that share connections and what servers said of their passwords.
class NetworkSession
{
public:
    virtual ~NetworkSession() = default;
    // The transfer is a QObject child of `owner`: deleting the owner ends it
    // without an answer. Otherwise `done` runs once, later, from the event
    // loop (with Failure::Aborted when the session goes first), and the
    // transfer deletes itself after it.
    virtual HttpTransfer* send(const HttpRequest& request, std::function<void(const HttpAnswer&)> done,
                               QObject* owner) = 0;
    // Told of each request a server answered (each redirect too).
    virtual void setAnsweredHook(std::function<void(const QByteArray& method, const QUrl& url)> hook) = 0;
};

// A password store read or write.
struct SecretResult
{
    enum class Outcome { Done, NotFound, Failed };
    Outcome outcome = Outcome::Failed;
    QString text;   // the password read
    QString error;  // the store's own words when Failed
};

// The plugin's root.
class NetworkAccess
{
public:
    virtual ~NetworkAccess() = default;

    // A new session, a QObject child of `parent`, which deletes it. The
    // system's trusted certificates are used, plus those of the PEM file named
    // by TAVRIN_CA_CERTIFICATES; nothing turns the checks off.
    virtual NetworkSession* createSession(QObject* parent) = 0;

    // The desktop's secret store (Secret Service), never a file. `done` runs
    // later on `context`'s thread, and not at all once `context` is gone.
    virtual void readSecret(const QString& service, const QString& key, QObject* context,
                            std::function<void(const SecretResult&)> done) = 0;
    virtual void writeSecret(const QString& service, const QString& key, const QString& text, QObject* context,
                             std::function<void(const SecretResult&)> done) = 0;
    virtual void deleteSecret(const QString& service, const QString& key) = 0;

    // Calls `changed(online)` on `context` whenever the system's network
    // comes up or goes down. False when the system tells nothing (a bare
    // session); then `changed` is never called.
    virtual bool watchReachability(QObject* context, std::function<void(bool online)> changed, bool* onlineNow) = 0;
};

#define TavrinNetworkAccess_iid "com.orvane.TavrinCal.NetworkAccess/1.0"
Q_DECLARE_INTERFACE(NetworkAccess, TavrinNetworkAccess_iid)
