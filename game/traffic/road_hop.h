#pragma once

#include "engine/core/object.h"

// The little hop of a road vehicle: up to 0.5 above `home_y` in 0.1 s (out-quart), a 0.01 s pause, and
// back down onto `home_y` in 0.1 s (out-bounce). Only the world y moves, so a slide can run alongside.
void play_road_hop(eng::Object& vehicle, float home_y);
