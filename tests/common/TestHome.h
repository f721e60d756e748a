#pragma once

#include <QString>
#include <QTemporaryDir>

// Points HOME and the XDG folders at a fresh temporary folder, so a test never
// touches the real user's settings or data. Restores nothing: one per process.
class TestHome
{
public:
    TestHome();
    QString path() const { return m_dir.path(); }
    QString configHome() const { return m_dir.path() + QStringLiteral("/config"); }
    QString dataHome() const { return m_dir.path() + QStringLiteral("/data"); }
    QString settingsPath() const;

private:
    QTemporaryDir m_dir;
};
