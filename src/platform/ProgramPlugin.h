#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// The folders searched for the program's plugins, in order: beside the
// program (a build tree), then the program's folder in the installed library
// folder.
QStringList programPluginFolders();

// The root object of the program's plugin `fileName` for which `fits` holds:
// one linked into the program (the tests link them), else the first file of
// that name in programPluginFolders(). It stays loaded. nullptr, with the
// reasons in `error`, when none fits.
QObject* loadProgramPlugin(const QString& fileName, const std::function<bool(QObject*)>& fits, QString* error);
