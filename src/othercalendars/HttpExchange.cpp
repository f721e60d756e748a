/*
 * Runs one request through a NetworkSession with the fixed limits for time, size and redirects,
 * and words its outcome for the user. send() creates an object that owns the transfer and the
 * callback; the answer clears the transfer, schedules the object's deletion and only then runs the
 * callback. Deleting the object earlier ends the transfer with it, and the callback never runs.
 */
#include "HttpExchange.h"

#include <QCoreApplication>

namespace {
int timeoutMs = HttpExchange::TimeoutMs;
}

void HttpExchange::setTimeoutForTests(int ms)
{
    timeoutMs = ms;
}

QString HttpAnswer::errorText() const
{
    // A transport failure outranks the HTTP status, which is looked at only for Failure::None. The
    // 30 seconds and 50 MB in these texts are written out, so they must change together with
    // TimeoutMs and MaxBodyBytes.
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

HttpExchange::HttpExchange(QObject* context)
    : QObject(context)
{
}

HttpExchange* HttpExchange::send(NetworkSession& network, const QByteArray& method, const QUrl& url,
                                 const QByteArray& body, const Headers& headers, const Credentials& credentials,
                                 std::function<void(const HttpAnswer&)> done, QObject* context)
{
    auto* x = new HttpExchange(context);
    x->m_done = std::move(done);
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = body;
    request.headers = headers;
    request.credentials = credentials;
    request.timeoutMs = timeoutMs;
    request.maxBodyBytes = MaxBodyBytes;
    request.maxRedirects = MaxRedirects;
    // The session answers later, from the event loop, so m_transfer is set before this lambda
    // clears it. Passing x as owner keeps the captured pointer valid.
    x->m_transfer = network.send(request, [x](const HttpAnswer& answer) {
        // Cleared first, so an abort() from within the callback does nothing.
        x->m_transfer = nullptr;
        // Moved to a local, so the callback outlives x even if it deletes the context. The
        // transfer is a child of x and still on the call stack, hence deleteLater().
        auto finished = std::move(x->m_done);
        x->deleteLater();
        if (finished)
            finished(answer);
    }, x);
    return x;
}

void HttpExchange::abort()
{
    if (m_transfer)
        m_transfer->abort();
}
