#pragma once

#include <QLoggingCategory>

// How the icons reach the tray hosts, for reading a failure on a panel:
// QT_LOGGING_RULES="tavrin.tray.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcTray)
