#pragma once

#include <QString>

class WavePlayer;

// Plays one wave file on the player and returns when it has ended (or could not
// start), with the device closed again. Events are processed while it plays.
void PlayWaveAndWait(WavePlayer& player, const QString& path);

// The second half of the sequence, for callers that open and play themselves:
// processes events while the player plays, then closes it.
void WaitForWaveAndClose(WavePlayer& player);
