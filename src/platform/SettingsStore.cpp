/*
 * Loads the INI entries once, at construction, and answers reads from that list. write() and
 * removeSection() alter the list and raise m_changed, which sync() tests before it writes the
 * file.
 */
#include "SettingsStore.h"

#include "shared/SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

SettingsStore::SettingsStore()
    : SettingsStore(defaultPath())
{
}

SettingsStore::SettingsStore(const QString& iniPath)
    : m_path(iniPath)
{
    // Something else than a file in its place gives the defaults; sync() then
    // reports that it cannot save.
    m_entries = readIniEntries(m_path);
}

QString SettingsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/%1/%1.ini").arg(QLatin1String(Application));
}

// Section "View" with key "Zoom" gives "View/Zoom".
static QString fullKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

// Gives -1 for a missing key; index 0 is a valid hit.
qsizetype SettingsStore::find(const QString& key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first == key)
            return i;
    }
    return -1;
}

QString SettingsStore::read(const QString& section, const QString& key, const QString& fallback) const
{
    const qsizetype i = find(fullKey(section, key));
    // A key stored with empty text returns that text, not the fallback.
    return i < 0 ? fallback : m_entries[i].second;
}

bool SettingsStore::contains(const QString& section, const QString& key) const
{
    return find(fullKey(section, key)) >= 0;
}

void SettingsStore::write(const QString& section, const QString& key, const QString& text)
{
    if (setIniValue(m_entries, fullKey(section, key), text))
        m_changed = true;
}

void SettingsStore::removeSection(const QString& section)
{
    // An unchanged count means the section had no entries, so sync() gains no work.
    const qsizetype before = m_entries.size();
    removeIniGroup(m_entries, section);
    if (m_entries.size() != before)
        m_changed = true;
}

bool SettingsStore::sync()
{
    if (!m_changed)
        return true;
    m_error.clear();
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        m_error = QCoreApplication::translate("SettingsStore", "its folder could not be created");
        return false;
    }
    if (!writeFileAtomically(m_path, iniText(m_entries), &m_error))
        return false;
    // Cleared after a successful write alone: after a failure the flag stays set and the next
    // sync() tries again.
    m_changed = false;
    return true;
}
