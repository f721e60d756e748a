/*
 * Finds the per-user data folder and creates the program's two levels beneath it.
 */
#include "DataFolder.h"

#include "AppState.h"

#include <QDir>
#include <QStandardPaths>

QString GetAppDataFolder()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Stopping at one character keeps a bare "/" whole and leaves an empty path alone.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

void InitDataFolder(AppState& state)
{
    state.DataFolder = GetAppDataFolder();
    state.DataFolder += QStringLiteral("/Orvane Systems");
    // A new account may not have its data home (~/.local/share) yet.
    QDir().mkpath(state.DataFolder);
    state.DataFolder += QStringLiteral("/Tavrin Calendar");
    // mkdir makes a single level, so the mkpath above has to come first.
    QDir().mkdir(state.DataFolder);
}
