#pragma once

#include "engine/core/behaviour.h"

// The free buttons' drift: one unit per second up along the button's own axes, whatever the frame rate;
// once its world y is above 10 the button removes itself.
inline constexpr float kBarTop = 10;
void drift_up(eng::Behaviour& button);
