#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

class AppState;
class WavePlayer;

// The clips that speak a time after the opening clip: the 12-hour hour, the
// minutes, then "am" or "pm" (file names inside the sound folder).
QStringList SpokenTimeClips(const QTime& time);

// The chime of a new hour, as chosen in the chime menu.
void HourlyChime(AppState& state, WavePlayer& mmcon);

// Speaks the current time: the opening clip, then the clock is read and its
// clips follow, each played to its end.
void SayTheTime(AppState& state, WavePlayer& mmcon);
