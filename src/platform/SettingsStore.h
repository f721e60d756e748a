#pragma once

#include <QSettings>
#include <QString>

// The per-user settings store: text values addressed by section and key, kept
// in an INI file under the XDG config folder for the application "TavrinCal".
class SettingsStore
{
public:
    static constexpr const char* Application = "TavrinCal";

    // The store of the current user.
    SettingsStore();
    // A store in the given file, for tests and tools.
    explicit SettingsStore(const QString& iniPath);

    static QString defaultPath();
    QString path() const;

    // The stored text, or fallback when the key is missing.
    QString read(const QString& section, const QString& key, const QString& fallback) const;
    bool contains(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const QString& text);
    // Flushes to disk; the process may end with _exit right after.
    bool sync();

private:
    QSettings m_settings;
};
