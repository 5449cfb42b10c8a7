#pragma once

#include "engine/core/object.h"

// A menu panel opening: to (1.1, 1.1, 1) with out-back in 0.1 s, then to full size with out-elastic in
// 0.6 s, tied to the panel's life.
void play_menu_panel_swell(eng::Object& panel);
