// Registers the sound plugin linked into a program (the tests), so the player
// finds it without a plugin file.
#include <QtPlugin>

Q_IMPORT_PLUGIN(SoundPlugin)
