#pragma once

#include "othercalendars/CalendarCredentials.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>

#include <functional>

class QAuthenticator;
class QNetworkAccessManager;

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

// One HTTP or WebDAV request with the rules every calendar request follows:
// answers after 30 s without progress give up, at most 5 redirects (a loop
// is named as one), bodies over 50 MB are refused, a certificate that does
// not verify fails with its reason (there is no way to accept it), and
// Basic or Digest credentials are given once when the server asks.
class HttpExchange : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MaxBodyBytes = 50LL * 1024 * 1024;
    static constexpr int TimeoutMs = 30000;
    // Tests shorten the wait for a server that never answers.
    static void setTimeoutForTests(int ms);
    static constexpr int MaxRedirects = 5;

    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // Deletes itself after `done` has run.
    static HttpExchange* send(QNetworkAccessManager& network, const QByteArray& method, const QUrl& url,
                              const QByteArray& body, const Headers& headers, const Credentials& credentials,
                              std::function<void(const HttpAnswer&)> done, QObject* context = nullptr);
    void abort();

private:
    HttpExchange(QNetworkAccessManager& network, QObject* context);
    void start(const QUrl& url);
    void finish();
    void onAuthentication(QNetworkReply* reply, QAuthenticator* auth);

    QNetworkAccessManager& m_network;
    QByteArray m_method;
    QByteArray m_body;
    Headers m_headers;
    Credentials m_credentials;
    std::function<void(const HttpAnswer&)> m_done;
    QPointer<QNetworkReply> m_reply;
    QList<QUrl> m_visited;
    HttpAnswer m_answer;
    bool m_aborted = false;
    bool m_finished = false;
};

// Sets up the program's one network access manager: the system's trusted
// certificates plus those of the file named by TAVRIN_CA_CERTIFICATES (PEM),
// for servers with a certificate of their own making. Nothing turns checks off.
void prepareCalendarNetwork(QNetworkAccessManager& network);
