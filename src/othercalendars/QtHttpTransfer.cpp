/*
 * Sends one HTTP request and turns its end into a single HttpAnswer for the callback. The
 * constructor calls start(), which sends one hop; finish() then either settles the result or calls
 * start() again for a redirect, and deliver() hands over the answer and schedules the object's
 * deletion. The signal handlers share m_answer: a failure they note before the reply ends is kept
 * by finish(), which works out a cause only when there is none.
 */
#include "QtHttpTransfer.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>

QtHttpTransfer::QtHttpTransfer(QNetworkAccessManager& network, const HttpRequest& request,
                               std::function<void(const HttpAnswer&)> done, AnsweredHook answered, QObject* owner)
    : QObject(owner), m_network(network), m_request(request), m_done(std::move(done)), m_answered(std::move(answered))
{
    // The manager emits this for every reply it carries, so onAuthentication() has to pick out its
    // own.
    connect(&network, &QNetworkAccessManager::authenticationRequired, this, &QtHttpTransfer::onAuthentication);
    start(request.url);
}

QtHttpTransfer::~QtHttpTransfer()
{
    if (m_reply && !m_finished) {
        // Disconnected first because abort() emits finished at once, which would run finish() and
        // the callback during destruction.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void QtHttpTransfer::abort()
{
    // Set before the reply is aborted: finish() runs inside that call and would otherwise report
    // the cancelled reply as Timeout.
    m_aborted = true;
    if (m_reply)
        m_reply->abort();
}

void QtHttpTransfer::onReplyGone()
{
    // The session went first: its replies go with it, unanswered.
    if (m_finished)
        return;
    m_finished = true;
    m_answer.failure = HttpAnswer::Failure::Aborted;
    // Queued, so the callback does not run in the middle of the reply's destruction.
    QMetaObject::invokeMethod(this, &QtHttpTransfer::deliver, Qt::QueuedConnection);
}

void QtHttpTransfer::deliver()
{
    // Callback and answer are taken into locals so that done may destroy this object while it
    // runs.
    auto done = std::move(m_done);
    m_done = nullptr;
    const HttpAnswer answer = m_answer;
    deleteLater();
    if (done)
        done(answer);
}

void QtHttpTransfer::start(const QUrl& url)
{
    // The first address counts too, so the list is one longer than the redirects followed so far.
    m_visited.append(url);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_request.timeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("TavrinCal"));
    for (const auto& [name, value] : m_request.headers)
        request.setRawHeader(name, value);
    if (!m_request.body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setRawHeader("Content-Type", "application/xml; charset=utf-8");
    m_reply = m_network.sendCustomRequest(request, m_request.method, m_request.body);
    QNetworkReply* reply = m_reply;
    // Nothing ignores the errors here, so the handshake fails; the reasons are kept for finish().
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        QStringList reasons;
        for (const QSslError& e : errors)
            reasons << e.errorString();
        m_answer.networkError = reasons.join(QLatin1String("; "));
        m_answer.failure = HttpAnswer::Failure::Certificate;
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        // A missing length reads as 0 and passes; the count of received bytes below then enforces
        // the limit.
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (length > m_request.maxBodyBytes) {
            m_answer.failure = HttpAnswer::Failure::TooLarge;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > m_request.maxBodyBytes && m_answer.failure == HttpAnswer::Failure::None) {
            m_answer.failure = HttpAnswer::Failure::TooLarge;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &QtHttpTransfer::finish);
    connect(reply, &QObject::destroyed, this, &QtHttpTransfer::onReplyGone);
}

void QtHttpTransfer::onAuthentication(QNetworkReply* reply, QAuthenticator* auth)
{
    if (reply != m_reply)
        return;
    // Asked again for the same request: the credentials were wrong. Leaving
    // the authenticator empty ends the request with the server's 401.
    if (m_answer.sentCredentials || m_request.credentials.isEmpty())
        return;
    auth->setUser(m_request.credentials.user);
    auth->setPassword(m_request.credentials.password);
    m_answer.sentCredentials = true;
}

void QtHttpTransfer::finish()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_finished)
        return;
    // Without this, the deletion of a redirected hop's reply would reach onReplyGone() and end the
    // transfer while the next hop is still running.
    reply->disconnect(this);
    reply->deleteLater();
    m_answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_answer.url = reply->url();
    if (m_answered && m_answer.status != 0)
        m_answered(m_request.method, reply->url());
    // An HTTP error such as 404 is no failure here: its status is not 0, so the caller gets status
    // and body.
    if (m_answer.failure == HttpAnswer::Failure::None) {
        const QNetworkReply::NetworkError error = reply->error();
        if (m_aborted) {
            m_answer.failure = HttpAnswer::Failure::Aborted;
        } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
            m_answer.failure = HttpAnswer::Failure::Timeout;
        } else if (error == QNetworkReply::SslHandshakeFailedError) {
            m_answer.failure = HttpAnswer::Failure::Certificate;
            m_answer.networkError = reply->errorString();
        } else if (m_answer.status == 0 && error != QNetworkReply::NoError) {
            m_answer.failure = HttpAnswer::Failure::Network;
            m_answer.networkError = reply->errorString();
        }
    }
    // 304 is a final answer about the caller's copy and names no new address.
    if (m_answer.failure == HttpAnswer::Failure::None && m_answer.status / 100 == 3 && m_answer.status != 304) {
        const QUrl target = reply->url().resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        if (target.isValid() && !target.isEmpty()) {
            // With maxRedirects 2, list sizes 1 and 2 still follow; at size 3 the next redirect
            // fails, as does any address seen before.
            if (m_visited.size() > m_request.maxRedirects || m_visited.contains(target)) {
                m_answer.failure = HttpAnswer::Failure::RedirectLoop;
            } else if (target.scheme() != QLatin1String("https") && m_visited.first().scheme() == QLatin1String("https")) {
                // Never from TLS to plain text with the user's password.
                m_answer.failure = HttpAnswer::Failure::Network;
                m_answer.networkError = QCoreApplication::translate("OtherCalendars", "The server redirected to an address without TLS");
            } else {
                // Lets onAuthentication() answer once for the new hop.
                m_answer.sentCredentials = false;
                start(target);
                return;
            }
        }
    }
    m_finished = true;
    if (m_answer.failure == HttpAnswer::Failure::None) {
        m_answer.body = reply->readAll();
        m_answer.etag = reply->rawHeader("ETag");
        m_answer.contentType = reply->rawHeader("Content-Type");
        // Last check on what was really read; an oversized body is dropped whole, never handed
        // over cut short.
        if (m_answer.body.size() > m_request.maxBodyBytes) {
            m_answer.failure = HttpAnswer::Failure::TooLarge;
            m_answer.body.clear();
        }
    }
    deliver();
}
