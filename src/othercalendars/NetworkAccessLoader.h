#pragma once

#include "othercalendars/NetworkAccess.h"

// The network plugin, loaded at the first call (once the tray icons show:
// nothing calls it before). When it cannot be loaded, said once on standard
// error, every request fails with a line that says so and passwords are kept
// for the run only: the program goes on with the calendars' cached copies.
NetworkAccess& networkAccess();
