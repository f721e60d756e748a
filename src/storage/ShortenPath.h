#pragma once

#include <QString>

// A display form of a path of at most maxLength + 1 characters: the first three
// characters, "...", and the tail from the first separator ("/" or "\") found at
// or after position n - (maxLength - 6).
QString ShortenPath(const QString& path, qint16 maxLength);
