#pragma once

// Names both sides of the iCalendar exchange agree on.
namespace ICalNames {

// Carries the wave file of an event or daily alarm that is off, so that the
// sound survives a round trip; a TEXT value, escaped (\, \; \\), as a path
// may hold commas. Other programs ignore it.
inline constexpr const char* SoundProperty = "X-TAVRIN-SOUND";

} // namespace ICalNames
