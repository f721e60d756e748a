#pragma once

#include "storage/CalendarAppearance.h"

#include <QString>

class AppState;
class SettingsStore;

// The 17 stored settings: five options in "Config", the calendar look in
// "CalendarDisplay". The calendar window owns the order of a full load (options,
// menu marks, look, relayout); these are the store-facing halves.
namespace Settings {

inline const QString ConfigSection = QStringLiteral("Config");
inline const QString DisplaySection = QStringLiteral("CalendarDisplay");
// Options of our own beyond the 17: each is written only once the user changes
// it, so a store nobody touched keeps exactly the two sections above.
inline const QString ExtrasSection = QStringLiteral("Extras");

// Reads the five options into state; a missing key or a value that does not
// convert or names no menu item gives the default.
void LoadOptions(AppState& state);
// Applies each stored look value to `look`; a value that does not convert is
// skipped and the previous value kept.
void LoadAppearance(const SettingsStore& store, CalendarAppearance& look);
// Writes all 17 keys in their stored order and flushes the store; false when
// the file could not be written (it then keeps its previous contents).
bool SaveSettings(const AppState& state, const CalendarAppearance& look);
// What to tell the user when SaveSettings failed.
QString saveFailureMessage(const SettingsStore& store);

// The font sizes the font dialog offers; a stored size outside them is taken
// for damage and gives the default.
inline constexpr double MinFontSize = 6.0;
inline constexpr double MaxFontSize = 72.0;

// "Show Week Numbers" in "Extras"; off when missing or unreadable.
bool LoadWeekNumbers(const SettingsStore& store);
bool SaveWeekNumbers(SettingsStore& store, bool shown);

// The stored text forms.
QString boolText(bool value);
bool parseBool(const QString& text, bool* ok);
QString fontSizeText(double size);
bool parseFontSize(const QString& text, double* size);

} // namespace Settings
