#pragma once

#include "othercalendars/CalendarCredentials.h"
#include "othercalendars/HttpExchange.h"
#include "othercalendars/OtherCalendarList.h"

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVector>

class NetworkSession;

// One calendar collection found on a CalDAV server.
struct CalDavCollection
{
    QUrl url;            // the collection, absolute, ending in "/"
    QString displayName; // DAV:displayname, else the last path segment
    QColor color;        // calendar-color (Apple's property), invalid when none
    bool events = true;  // supported-calendar-component-set holds VEVENT (or is absent)
};

// What an address turned out to be.
struct AddressProbeResult
{
    enum class Outcome {
        Found,          // kind and (for CalDAV) collections below
        NeedsPassword,  // 401 without credentials, or with wrong ones (errorText says which)
        Failed,         // errorText says why
    };
    Outcome outcome = Outcome::Failed;
    CalendarKind kind = CalendarKind::Feed;
    QUrl url;                            // the address after redirects and webcal -> https
    QString name;                        // a feed's X-WR-CALNAME or the file's base name
    QVector<CalDavCollection> collections; // CalDav: the collections holding events
    QString errorText;
};

// Finds out what an address is, for the "Add" step of the dialog: a local
// .ics file; an .ics feed (GET answers iCalendar); a CalDAV server or
// collection (RFC 6764 /.well-known/caldav, then RFC 4791: PROPFIND
// current-user-principal, calendar-home-set, the home's collections with
// displayname and calendar-color). HTTP Basic and Digest. Emits finished()
// once, then deletes itself later.
Q_DECLARE_METATYPE(AddressProbeResult)

class CalDavDiscovery : public QObject
{
    Q_OBJECT
public:
    CalDavDiscovery(NetworkSession& network, const QUrl& address, const Credentials& credentials,
                    QObject* parent = nullptr);
    void start();
    void abort();

signals:
    void finished(const AddressProbeResult& result);

private:
    void probe(const QUrl& url, bool depthOne, int step);
    void answered(const HttpAnswer& answer, int step);
    void getFeed(const QUrl& url);
    void readFile(const QString& path);
    void done(AddressProbeResult result);

    NetworkSession& m_network;
    QUrl m_address;
    Credentials m_credentials;
    QPointer<HttpExchange> m_exchange;
    bool m_triedWellKnown = false;
    bool m_finished = false;
};
