#pragma once

#include <ostream>

#include "app/options.h"
#include "app/script.h"

namespace eng {
class ScriptedSystem;
class World;
}  // namespace eng

namespace app {

// --check: loads all content and prints every problem as "error: FILE: OBJECT: FIELD: message". 1 when there
// is one, else a one-line summary and 0.
int check_content(const Options& options, std::ostream& out);

// --headless: plays the content in the same World loop as the game, at the fixed frame time, as fast as it
// can, with the scripted input; every log line goes to `out` ("warning: " and "error: " prefixed). Bad input
// (script, scene, files) is reported on `err` with a non-zero result before anything runs.
int run_headless(const Options& options, std::ostream& out, std::ostream& err);

// Applies one script event before a world step: taps, the pointer, the network, focus and heading. A tap on
// nothing that can take it is logged as a warning.
void apply_script_event(const ScriptEvent& event, eng::World& world, eng::ScriptedSystem& system);

}  // namespace app
