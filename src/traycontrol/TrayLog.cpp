/*
 * Defines the tray's logging category, silent below warnings by default.
 */
#include "TrayLog.h"

Q_LOGGING_CATEGORY(lcTray, "tavrin.tray", QtWarningMsg)
