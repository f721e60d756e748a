#pragma once

#include <QByteArray>
#include <QString>

// Replaces a whole file atomically: the bytes go to a temporary file beside it,
// which replaces the old one only once every byte is known to be on disk. On
// any failure (a full disk above all) the temporary file is removed and the old
// file stays as it was. `error` then says why, in the system's words.
//
// QSaveFile alone is not enough on Qt 6.4: it buffers 16 KiB and renames over
// the old file even when the final flush failed, leaving it empty or cut short.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

// True when nothing is at `path`, or a regular file (directly or through a
// link). A pipe, socket, device or folder there is never read or replaced.
bool isRegularOrMissing(const QString& path);
