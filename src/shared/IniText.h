#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Settings files in the INI form QSettings reads. QSettings' own writer goes
// through the same flawed save as QSaveFile on a full disk, so the stores build
// the text here and write it with writeFileAtomically().

// One text value under "Section/key" (a key without a section goes to
// [General], as QSettings places it).
using IniEntries = QList<QPair<QString, QString>>;

// Sets the text of `key`, adding it at the end when new; false when it had
// that text already.
bool setIniValue(IniEntries& entries, const QString& key, const QString& text);
// Removes every key under "group/".
void removeIniGroup(IniEntries& entries, const QString& group);

// The file text; sections appear in the order of their first key.
QByteArray iniText(const IniEntries& entries);

// Every key of the INI file at `path`, as QSettings reads it, with its text
// (a list a hand-edited value turned into is joined with ", ").
IniEntries readIniEntries(const QString& path);
