#pragma once

// Names both sides of the iCalendar exchange agree on.
namespace ICalNames {

// Carries an event's wave file when its alarm is off, so that the sound
// survives a round trip; other programs ignore it.
inline constexpr const char* SoundProperty = "X-TAVRIN-SOUND";

} // namespace ICalNames
