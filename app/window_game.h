#pragma once

#include "app/options.h"

namespace app {

// The game in a window on this desktop: the device's language and date, the stores in the user's data
// folder, sound through the mixer. Returns the process exit code.
int run_window_game(const Options& options);

}  // namespace app
