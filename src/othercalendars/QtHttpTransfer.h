#pragma once

#include "NetworkAccess.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;

// One request over Qt Network with the rules of HttpRequest: redirects
// followed here (a loop named as one, never from TLS to plain text), the
// body size bound, the time-out, a certificate that does not verify failing
// with its reason, and the credentials given once when the server asks.
class QtHttpTransfer : public QObject, public HttpTransfer
{
    Q_OBJECT
public:
    using AnsweredHook = std::function<void(const QByteArray& method, const QUrl& url)>;

    // A child of `owner`; deletes itself after `done` has run.
    QtHttpTransfer(QNetworkAccessManager& network, const HttpRequest& request,
                   std::function<void(const HttpAnswer&)> done, AnsweredHook answered, QObject* owner);
    ~QtHttpTransfer() override;
    void abort() override;

private:
    void start(const QUrl& url);
    void finish();
    void deliver();
    void onReplyGone();
    void onAuthentication(QNetworkReply* reply, QAuthenticator* auth);

    QNetworkAccessManager& m_network;
    HttpRequest m_request;
    std::function<void(const HttpAnswer&)> m_done;
    AnsweredHook m_answered;
    QPointer<QNetworkReply> m_reply;
    QList<QUrl> m_visited;
    HttpAnswer m_answer;
    bool m_aborted = false;
    bool m_finished = false;
};
