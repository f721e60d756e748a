#pragma once

#include <QString>

// The folder "sounds" with the program's clips: beside the program when it is
// there (a build tree, a portable copy), otherwise the installed data folder.
QString SoundFolder();

// A clip of the program by its file name, e.g. SoundClip("chime.wav").
QString SoundClip(const QString& fileName);
