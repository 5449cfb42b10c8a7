#pragma once

#include <ostream>

#include "app/options.h"

namespace app {

// --check: loads all content and prints every problem as "error: FILE: OBJECT: FIELD: message". 1 when there
// is one, else a one-line summary and 0.
int check_content(const Options& options, std::ostream& out);

// --headless: plays the content in the same World loop as the game, at the fixed frame time, as fast as it
// can, with the scripted input; every log line goes to `out` ("warning: " and "error: " prefixed). Bad input
// (script, scene, files) is reported on `err` with a non-zero result before anything runs.
int run_headless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
