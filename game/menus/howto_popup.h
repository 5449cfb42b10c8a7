#pragma once

#include "engine/core/world.h"

namespace eng {
struct Prefab;
}

// Opens the how-to-play popup in the player's language under "Canvas" (the template's own placement) and
// returns the canvas it went under.
eng::Object* open_howto_popup(eng::World& world, const eng::Prefab* howto_j, const eng::Prefab* howto_e);
