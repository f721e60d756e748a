#pragma once

#include "othercalendars/NetworkAccess.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <functional>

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

    using Headers = HttpRequest::Headers;

    // A child of `context`, which ends the request without an answer when it
    // goes; otherwise deletes itself after `done` has run.
    static HttpExchange* send(NetworkSession& network, const QByteArray& method, const QUrl& url,
                              const QByteArray& body, const Headers& headers, const Credentials& credentials,
                              std::function<void(const HttpAnswer&)> done, QObject* context = nullptr);
    void abort();

private:
    explicit HttpExchange(QObject* context);

    std::function<void(const HttpAnswer&)> m_done;
    HttpTransfer* m_transfer = nullptr; // a child, until it has answered
};
