#include "SettingsStore.h"

#include <QStandardPaths>

SettingsStore::SettingsStore()
    : SettingsStore(defaultPath())
{
}

SettingsStore::SettingsStore(const QString& iniPath)
    : m_settings(iniPath, QSettings::IniFormat)
{
}

QString SettingsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/%1/%1.ini").arg(QLatin1String(Application));
}

QString SettingsStore::path() const
{
    return m_settings.fileName();
}

static QString fullKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

QString SettingsStore::read(const QString& section, const QString& key, const QString& fallback) const
{
    const QVariant v = m_settings.value(fullKey(section, key));
    if (!v.isValid())
        return fallback;
    // An unquoted comma makes the INI reader return a list; the text is what was stored.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

bool SettingsStore::contains(const QString& section, const QString& key) const
{
    return m_settings.contains(fullKey(section, key));
}

void SettingsStore::write(const QString& section, const QString& key, const QString& text)
{
    m_settings.setValue(fullKey(section, key), text);
}

bool SettingsStore::sync()
{
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}
