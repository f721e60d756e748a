/*
 * Shortens a path for display by cutting out its middle. When no separator turns up in the scanned
 * part, i stays n + 1 and nothing follows the dots.
 */
#include "ShortenPath.h"

QString ShortenPath(const QString& path, qint16 maxLength)
{
    const int n = int(path.size());
    if (n <= maxLength)
        return path;
    const int s = n - (maxLength - 6); // 1-based scan start
    int i = n + 1;
    for (int pos = qMax(1, s); pos <= n; ++pos) {
        const QChar c = path.at(pos - 1);
        if (c == QLatin1Char('\\') || c == QLatin1Char('/')) {
            i = pos;
            break;
        }
    }
    return path.left(3) + QStringLiteral("...") + path.right(n - i + 1);
}
