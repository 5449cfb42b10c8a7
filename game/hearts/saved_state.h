#pragma once

#include "engine/store/date.h"

namespace eng {
class World;
class PreferenceStore;
class SaveStore;
}  // namespace eng

// The two stores the game remembers things in, as the app hands them to the world. A world without them (some
// tests, tools) gets empty stores in memory that live as long as the world, so every caller behaves the same.
eng::PreferenceStore& preference_store(eng::World& world);
eng::SaveStore& save_store(eng::World& world);

// Today's local date as the platform reports it (the machine's clock when the world has no platform).
eng::Date local_today(eng::World& world);

// Keeps a damaged save from passing for a first start or a new day. The save store reads a row it could not
// read (and has logged, with a copy kept) as absent: a damaged "kidouCount" beside a readable heart count
// would grant the first-start hearts over that count, and a damaged "todayNow" the daily hearts. Such keys
// are written again as a started player's, dated `today`, before the ledger reads them.
void mend_damaged_start_keys(eng::World& world, eng::Date today);

// The date the developer reset puts into "todayNow": 4 November 2017.
inline constexpr eng::Date kResetDate{2017, 11, 4};

// The developer reset of the saved hearts (the title's start button runs it when its test switch is set):
// the state of a player who never started the ride, with no hearts, so that the next ride start grants the
// first-launch hearts again. Returns the reset date, which the caller keeps as its `today`.
eng::Date reset_saved_state(eng::World& world);
