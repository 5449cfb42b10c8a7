#pragma once

#include "engine/core/object.h"
#include "engine/core/world.h"

// The popups' opening swell: a quick grow past full size with out-back, then settling with out-elastic,
// tied to the popup's life. With depth_zero the scale's z goes to 0 as well; otherwise z stays.
void play_popup_opening(eng::Object& popup, bool depth_zero);
