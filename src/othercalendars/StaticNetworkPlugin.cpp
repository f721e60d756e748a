// Registers the network plugin linked into a program (the tests), so the
// calendars find it without a plugin file.
#include <QtPlugin>

Q_IMPORT_PLUGIN(NetworkPlugin)
