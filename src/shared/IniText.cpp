/*
 * Keeps ini settings as an ordered list of key and text pairs and converts between that list and
 * the ini format of QSettings. A key is "section/name", split at its first slash. readIniEntries
 * fills the list, setIniValue and removeIniGroup change it in memory, and iniText turns it into
 * bytes, which the caller has to store.
 */
#include "IniText.h"

#include "SafeWrite.h"

#include <QSettings>

namespace {

// Works on UTF-16 units: a blank becomes %20, U+20AC becomes %U20AC, and a character beyond U+FFFF
// becomes two %U escapes, one for each surrogate.
void appendEscapedKey(QByteArray& out, const QString& key)
{
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                   || c == u'_' || c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
        } else {
            out += "%U";
            out += QByteArray::number(c, 16).rightJustified(4, '0').toUpper();
        }
    }
}

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Quoted only where the reader would otherwise split, cut or trim the text.
void appendValue(QByteArray& out, const QString& value)
{
    // A leading '@' marks a typed value to QSettings; "@@" stands for '@'.
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QByteArray escaped;
    bool quote = text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '));
    bool escapeHex = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u';' || c == u',' || c == u'=')
            quote = true;
        // The flag stays set through a run of hex digits, since each one written as \x would
        // swallow the next: the unit 1 followed by "ab" gives \x1\x61\x62.
        if (escapeHex && isHexDigit(c)) {
            // A hex digit right after a \x escape would be read as part of it.
            escaped += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeHex = false;
        switch (c) {
        case u'"': escaped += "\\\""; break;
        case u'\\': escaped += "\\\\"; break;
        case u'\n': escaped += "\\n"; break;
        case u'\r': escaped += "\\r"; break;
        case u'\t': escaped += "\\t"; break;
        default:
            if (c < 0x20) {
                escaped += "\\x" + QByteArray::number(c, 16);
                escapeHex = true;
            } else {
                // A surrogate pair is converted as one piece, because half of it has no UTF-8
                // form; i then skips the second unit.
                const qsizetype units = QChar::isHighSurrogate(c) && i + 1 < text.size() ? 2 : 1;
                escaped += QStringView(text).mid(i, units).toUtf8();
                i += units - 1;
            }
        }
    }
    if (quote)
        out += '"' + escaped + '"';
    else
        out += escaped;
}

} // namespace

// Returns true only when the list changed. Keys compare case-sensitively, and a new one goes to
// the end.
bool setIniValue(IniEntries& entries, const QString& key, const QString& text)
{
    for (auto& entry : entries) {
        if (entry.first == key) {
            if (entry.second == text)
                return false;
            entry.second = text;
            return true;
        }
    }
    entries.append({key, text});
    return true;
}

void removeIniGroup(IniEntries& entries, const QString& group)
{
    // The slash keeps group "Win" from also taking "Window/x"; deeper keys such as "Win/a/b" do
    // go.
    const QString prefix = group + QLatin1Char('/');
    entries.removeIf([&](const auto& entry) { return entry.first.startsWith(prefix); });
}

QByteArray iniText(const IniEntries& entries)
{
    QList<QString> sections;
    // Runs parallel to sections: the same index means the same section. Sections keep the order of
    // their first key, so "a/x", "b", "a/y" gives [a] with x and y, then [General] with b.
    QList<IniEntries> bySection;
    for (const auto& [key, value] : entries) {
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : key.left(slash);
        qsizetype s = sections.indexOf(section);
        if (s < 0) {
            s = sections.size();
            sections.append(section);
            bySection.append(IniEntries());
        }
        // Only the first slash splits: "a/b/c" lands in section a as "b/c", which is written b\c.
        bySection[s].append({slash < 0 ? key : key.mid(slash + 1), value});
    }
    QByteArray out;
    for (qsizetype s = 0; s < sections.size(); ++s) {
        if (s > 0)
            out += '\n';
        out += '[';
        // QSettings reads [General] as the keys without a section, so a group of that name in any
        // letter case needs the % in front to stay apart.
        if (sections[s].isEmpty())
            out += "General";
        else if (sections[s].compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            out += '%' + sections[s].toLatin1(); // a section really named so
        else
            appendEscapedKey(out, sections[s]);
        out += "]\n";
        for (const auto& [key, value] : bySection[s]) {
            appendEscapedKey(out, key);
            out += '=';
            appendValue(out, value);
            out += '\n';
        }
    }
    return out;
}

IniEntries readIniEntries(const QString& path)
{
    IniEntries entries;
    if (!isRegularOrMissing(path))
        return entries; // a pipe in its place would hang the reader
    const QSettings ini(path, QSettings::IniFormat);
    for (const QString& key : ini.allKeys()) {
        const QVariant v = ini.value(key);
        // QSettings splits an unquoted value at its commas, so a,b arrives as a list and is joined
        // to "a, b"; appendValue quotes such text, which then reads back as one string.
        entries.append({key, v.typeId() == QMetaType::QStringList ? v.toStringList().join(QStringLiteral(", "))
                                                                  : v.toString()});
    }
    return entries;
}
