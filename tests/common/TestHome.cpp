/*
 * Makes the four folders first and sets the variables after, so settings and data paths worked out
 * once the constructor has run lead to folders that exist.
 */
#include "TestHome.h"

#include <QDir>

TestHome::TestHome()
{
    for (const char* sub : {"home", "config", "data", "cache"})
        QDir(m_dir.path()).mkpath(QLatin1String(sub));
    qputenv("HOME", (m_dir.path() + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (m_dir.path() + QStringLiteral("/cache")).toLocal8Bit());
}

QString TestHome::settingsPath() const
{
    return configHome() + QStringLiteral("/TavrinCal/TavrinCal.ini");
}
