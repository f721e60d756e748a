/*
 * Reads a WebDAV multistatus body into a list of DavResponse values in one forward pass.
 * parseMultiStatus() hands a single stream reader down through nested loops, and each inner loop
 * consumes tokens up to the end tag of its own element, so a helper must leave the reader on the
 * end of what it read. Properties are stored under a "namespace|localname" key and the lookups
 * build the same key, so the prefixes a server picks do not matter.
 */
#include "DavMultiStatus.h"

#include <QXmlStreamReader>

QString Dav::key(const char* ns, const char* name)
{
    return QLatin1String(ns) + QLatin1Char('|') + QLatin1String(name);
}

const DavProperty* DavResponse::prop(const char* ns, const char* name) const
{
    // The pointer reaches into props, so it is good only until props changes or the response goes;
    // null means the property was not kept.
    auto it = props.constFind(Dav::key(ns, name));
    return it == props.cend() ? nullptr : &*it;
}

bool DavResponse::hasChild(const char* propName, const char* ns, const char* child) const
{
    const DavProperty* p = prop(Dav::Ns, propName);
    return p && p->children.contains(Dav::key(ns, child));
}

namespace {

int statusOf(const QString& line)
{
    // "HTTP/1.1 200 OK"
    const QStringList parts = line.simplified().split(QLatin1Char(' '));
    // The second word is the code: "HTTP/1.1 404 Not Found" gives 404. A line with fewer than two
    // words, or no number there, gives 0, which no caller takes for success.
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

QString keyOf(const QXmlStreamReader& r)
{
    return r.namespaceUri().toString() + QLatin1Char('|') + r.name().toString();
}

bool is(const QXmlStreamReader& r, const char* name)
{
    return r.namespaceUri() == QLatin1String(Dav::Ns) && r.name() == QLatin1String(name);
}

// Reads one property element (the reader sits on its start) to its end.
DavProperty readProperty(QXmlStreamReader& r)
{
    DavProperty p;
    // Depth 1 is directly inside the property, where child names and text are collected; its own
    // end tag brings the depth to 0 and stops the loop. An href is read to its end in one go, so
    // it must not raise the depth.
    int depth = 1;
    while (depth > 0 && !r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth == 1)
                p.children << keyOf(r);
            if (is(r, "href")) {
                p.hrefs << r.readElementText().trimmed();
                continue; // readElementText() leaves the reader on the end element
            }
            if (r.name() == QLatin1String("comp") && r.namespaceUri() == QLatin1String(Dav::CalDav))
                p.components << r.attributes().value(QLatin1String("name")).toString().toUpper();
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (depth == 1)
                p.text += r.text();
            break;
        default:
            break;
        }
    }
    p.text = p.text.trimmed();
    return p;
}

} // namespace

bool parseMultiStatus(const QByteArray& xml, const QUrl& base, QVector<DavResponse>& out)
{
    QXmlStreamReader r(xml);
    bool seenRoot = false;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (is(r, "multistatus")) {
            seenRoot = true;
            continue;
        }
        if (!seenRoot || !is(r, "response"))
            continue;
        DavResponse resp;
        // Inside one response.
        while (!r.atEnd()) {
            const auto t = r.readNext();
            if (t == QXmlStreamReader::EndElement && is(r, "response"))
                break;
            if (t != QXmlStreamReader::StartElement)
                continue;
            if (is(r, "href")) {
                resp.href = base.resolved(QUrl(r.readElementText().trimmed()));
            } else if (is(r, "status")) {
                resp.status = statusOf(r.readElementText());
            } else if (is(r, "propstat")) {
                // Held back until the propstat ends, because its status may come after its prop
                // element.
                QHash<QString, DavProperty> found;
                int status = 200;
                while (!r.atEnd()) {
                    const auto u = r.readNext();
                    if (u == QXmlStreamReader::EndElement && is(r, "propstat"))
                        break;
                    if (u != QXmlStreamReader::StartElement)
                        continue;
                    if (is(r, "status")) {
                        status = statusOf(r.readElementText());
                    } else if (is(r, "prop")) {
                        while (!r.atEnd()) {
                            const auto v = r.readNext();
                            if (v == QXmlStreamReader::EndElement && is(r, "prop"))
                                break;
                            if (v == QXmlStreamReader::StartElement) {
                                const QString k = keyOf(r);
                                found.insert(k, readProperty(r));
                            }
                        }
                    }
                }
                // Only 2xx groups are kept: 404 / 100 is 4, so properties the server reports as
                // missing never reach props.
                if (status / 100 == 2) {
                    for (auto it = found.cbegin(); it != found.cend(); ++it)
                        resp.props.insert(it.key(), it.value());
                }
            }
        }
        out.append(resp);
    }
    // Responses are appended as they are read, so out may already hold some when broken XML makes
    // this false.
    return seenRoot && !r.hasError();
}
