#pragma once

#include <QString>

class AppState;

// The per-user application-data folder, without a trailing separator; "" when
// the platform has none.
QString GetAppDataFolder();

// Sets DataFolder to <app data>/Orvane Systems/Tavrin Calendar and creates both
// levels; failures are ignored (the file routines then report what they cannot do).
void InitDataFolder(AppState& state);
