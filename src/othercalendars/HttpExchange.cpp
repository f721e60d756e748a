#include "HttpExchange.h"

#include <QCoreApplication>
#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

namespace {
int timeoutMs = HttpExchange::TimeoutMs;
}

void HttpExchange::setTimeoutForTests(int ms)
{
    timeoutMs = ms;
}

QString HttpAnswer::errorText() const
{
    switch (failure) {
    case Failure::Timeout:
        return QCoreApplication::translate("OtherCalendars", "No answer within 30 seconds.");
    case Failure::RedirectLoop:
        return QCoreApplication::translate("OtherCalendars", "Too many redirections (a redirect loop).");
    case Failure::TooLarge:
        return QCoreApplication::translate("OtherCalendars", "The calendar is larger than 50 MB.");
    case Failure::Certificate:
        return QCoreApplication::translate("OtherCalendars", "The server's certificate was refused: %1.").arg(networkError);
    case Failure::Aborted:
        return QCoreApplication::translate("OtherCalendars", "Stopped.");
    case Failure::Network:
        return networkError.isEmpty() ? QCoreApplication::translate("OtherCalendars", "The server could not be reached.") : networkError + QLatin1Char('.');
    case Failure::None:
        break;
    }
    if (status == 401)
        return sentCredentials ? QCoreApplication::translate("OtherCalendars", "Wrong user name or password (HTTP 401).")
                               : QCoreApplication::translate("OtherCalendars", "The server asks for a user name and password (HTTP 401).");
    if (status == 403)
        return QCoreApplication::translate("OtherCalendars", "Wrong user name or password, or no access to this calendar (HTTP 403).");
    if (status == 404 || status == 410)
        return QCoreApplication::translate("OtherCalendars", "The calendar was not found (HTTP %1).").arg(status);
    if (status >= 500)
        return QCoreApplication::translate("OtherCalendars", "The server failed (HTTP %1).").arg(status);
    return QCoreApplication::translate("OtherCalendars", "The server answered HTTP %1.").arg(status);
}

HttpExchange::HttpExchange(QNetworkAccessManager& network, QObject* context)
    : QObject(context), m_network(network)
{
}

HttpExchange* HttpExchange::send(QNetworkAccessManager& network, const QByteArray& method, const QUrl& url,
                                 const QByteArray& body, const Headers& headers, const Credentials& credentials,
                                 std::function<void(const HttpAnswer&)> done, QObject* context)
{
    auto* x = new HttpExchange(network, context);
    x->m_method = method;
    x->m_body = body;
    x->m_headers = headers;
    x->m_credentials = credentials;
    x->m_done = std::move(done);
    connect(&network, &QNetworkAccessManager::authenticationRequired, x, &HttpExchange::onAuthentication);
    x->start(url);
    return x;
}

void HttpExchange::abort()
{
    m_aborted = true;
    if (m_reply)
        m_reply->abort();
}

void HttpExchange::start(const QUrl& url)
{
    m_visited.append(url);
    QNetworkRequest request(url);
    // Redirects are followed here, so a loop can be told from a long chain
    // and a WebDAV method keeps its body.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("TavrinCal"));
    for (const auto& [name, value] : m_headers)
        request.setRawHeader(name, value);
    if (!m_body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setRawHeader("Content-Type", "application/xml; charset=utf-8");
    m_reply = m_network.sendCustomRequest(request, m_method, m_body);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        QStringList reasons;
        for (const QSslError& e : errors)
            reasons << e.errorString();
        m_answer.networkError = reasons.join(QLatin1String("; "));
        m_answer.failure = HttpAnswer::Failure::Certificate;
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (length > MaxBodyBytes) {
            m_answer.failure = HttpAnswer::Failure::TooLarge;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > MaxBodyBytes && m_answer.failure == HttpAnswer::Failure::None) {
            m_answer.failure = HttpAnswer::Failure::TooLarge;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &HttpExchange::finish);
}

void HttpExchange::onAuthentication(QNetworkReply* reply, QAuthenticator* auth)
{
    if (reply != m_reply)
        return;
    // Asked again for the same request: the credentials were wrong. Leaving
    // the authenticator empty ends the request with the server's 401.
    if (m_answer.sentCredentials || m_credentials.isEmpty())
        return;
    auth->setUser(m_credentials.user);
    auth->setPassword(m_credentials.password);
    m_answer.sentCredentials = true;
}

void HttpExchange::finish()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_finished)
        return;
    reply->deleteLater();
    m_answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_answer.url = reply->url();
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
    if (m_answer.failure == HttpAnswer::Failure::None && m_answer.status / 100 == 3 && m_answer.status != 304) {
        const QUrl target = reply->url().resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        if (target.isValid() && !target.isEmpty()) {
            if (m_visited.size() > MaxRedirects || m_visited.contains(target)) {
                m_answer.failure = HttpAnswer::Failure::RedirectLoop;
            } else if (target.scheme() != QLatin1String("https") && m_visited.first().scheme() == QLatin1String("https")) {
                // Never from TLS to plain text with the user's password.
                m_answer.failure = HttpAnswer::Failure::Network;
                m_answer.networkError = QCoreApplication::translate("OtherCalendars", "The server redirected to an address without TLS");
            } else {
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
        if (m_answer.body.size() > MaxBodyBytes) {
            m_answer.failure = HttpAnswer::Failure::TooLarge;
            m_answer.body.clear();
        }
    }
    auto done = std::move(m_done);
    const HttpAnswer answer = m_answer;
    deleteLater();
    if (done)
        done(answer);
}

void prepareCalendarNetwork(QNetworkAccessManager& network)
{
    Q_UNUSED(network);
    const QByteArray extra = qgetenv("TAVRIN_CA_CERTIFICATES");
    if (extra.isEmpty())
        return;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    if (config.addCaCertificates(QString::fromLocal8Bit(extra), QSsl::Pem))
        QSslConfiguration::setDefaultConfiguration(config);
}
