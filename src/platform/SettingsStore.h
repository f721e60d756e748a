#pragma once

#include "shared/IniText.h"

#include <QString>

// The per-user settings store: text values addressed by section and key, kept
// in an INI file under the XDG config folder for the application "TavrinCal".
// Values live in memory until sync(), which replaces the file as a whole.
class SettingsStore
{
public:
    static constexpr const char* Application = "TavrinCal";

    // The store of the current user.
    SettingsStore();
    // A store in the given file, for tests and tools.
    explicit SettingsStore(const QString& iniPath);

    static QString defaultPath();
    QString path() const { return m_path; }

    // The stored text, or fallback when the key is missing.
    QString read(const QString& section, const QString& key, const QString& fallback) const;
    bool contains(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const QString& text);
    // Drops every key of the section (for groups rewritten whole, such as arrays).
    void removeSection(const QString& section);
    // Writes the file when anything changed; the process may end with _exit
    // right after. False, with the old file untouched, when it could not be
    // written (errorString() says why).
    bool sync();
    QString errorString() const { return m_error; }

private:
    qsizetype find(const QString& fullKey) const;

    QString m_path;
    IniEntries m_entries;
    bool m_changed = false;
    QString m_error;
};
