#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

// A WebDAV multistatus answer (RFC 4918), read into what CalDAV needs: per
// response its address and, of the properties found (status 200), their
// text, the names of their child elements (resourcetype, component sets)
// and the addresses they hold (principal, home set).
struct DavProperty
{
    QString text;
    QStringList children; // "namespace|localname" of each child element
    QStringList hrefs;    // DAV:href texts inside
    QStringList components; // CalDAV comp name="" attributes inside
};

struct DavResponse
{
    QUrl href; // resolved against the request's address
    int status = 200; // of the response itself when it has one (a deleted item: 404)
    QHash<QString, DavProperty> props; // key "namespace|localname"

    const DavProperty* prop(const char* ns, const char* name) const;
    bool hasChild(const char* prop, const char* ns, const char* child) const;
};

namespace Dav {
inline constexpr const char* Ns = "DAV:";
inline constexpr const char* CalDav = "urn:ietf:params:xml:ns:caldav";
inline constexpr const char* CalServer = "http://calendarserver.org/ns/";
inline constexpr const char* Apple = "http://apple.com/ns/ical/";
QString key(const char* ns, const char* name);
} // namespace Dav

// False when the text is no multistatus at all.
bool parseMultiStatus(const QByteArray& xml, const QUrl& base, QVector<DavResponse>& out);
