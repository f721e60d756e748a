#pragma once

#include "othercalendars/CalendarCache.h"
#include "othercalendars/CalendarCredentials.h"
#include "othercalendars/HttpExchange.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class NetworkSession;
class QThreadPool;

// What one refresh of one calendar brought.
struct FetchOutcome
{
    bool ok = false;
    bool unchanged = false;     // the server (or file) said nothing changed: keep what is shown
    bool needsPassword = false; // 401 or 403
    QString errorText;
    CachedCalendar copy;        // when ok and changed: the new copy, not yet saved
};

// One refresh of one calendar: a local file read beside the UI thread, a
// feed fetched with If-None-Match, or a CalDAV collection asked for its
// change tag first; when that changed, for its items' ETags, and then only
// for the items that are new or changed. An address whose
// kind was guessed CalDAV but that is no calendar collection is read as a
// feed. Deletes itself after `done` has run.
class CalendarFetch : public QObject
{
    Q_OBJECT
public:
    static CalendarFetch* start(NetworkSession& network, QThreadPool& pool, const QString& entryUrl,
                                const QUrl& fetchUrl, CalendarKind guess, const CachedCalendar& cached,
                                const Credentials& credentials, std::function<void(const FetchOutcome&)> done,
                                QObject* context);
    void abort();

private:
    CalendarFetch(NetworkSession& network, QObject* context);
    void readFile(QThreadPool& pool);
    void getFeed();
    void probeCollection();
    void listItems(const QString& ctag, const QString& name);
    void reportItems(const QString& ctag, const QString& name);
    void fetchChanged(const QString& ctag, const QString& name, const QList<QByteArray>& hrefs,
                      const QList<QByteArray>& etags);
    void fail(const HttpAnswer& answer);
    void finish(FetchOutcome outcome);

    NetworkSession& m_network;
    QString m_entryUrl;
    QUrl m_url;
    CachedCalendar m_cached;
    Credentials m_credentials;
    std::function<void(const FetchOutcome&)> m_done;
    QPointer<HttpExchange> m_exchange;
};

// True when the text starts as an iCalendar object does.
bool looksLikeICalendarText(const QByteArray& text);
