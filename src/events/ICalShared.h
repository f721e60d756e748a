#pragma once

// Names both sides of the iCalendar exchange agree on.
namespace ICalNames {

// Carries the wave file of an event or daily alarm that is off, so that the
// sound survives a round trip; a TEXT value, escaped (\, \; \\), as a path
// may hold commas. Other programs ignore it.
inline constexpr const char* SoundProperty = "X-TAVRIN-SOUND";

} // namespace ICalNames

namespace ICalNames {

// Marks a daily alarm's item, so that a weekly item of another program is
// never taken for one.
inline constexpr const char* AlarmKindProperty = "X-TAVRIN-KIND";
// A daily alarm that is off keeps its weekdays here ("1" per day, Sunday
// first), since its item carries no rule.
inline constexpr const char* AlarmDaysProperty = "X-TAVRIN-WEEKDAYS";

} // namespace ICalNames
