#pragma once

#include <optional>

#include "engine/core/object.h"

// The popups' opening swell: a quick grow past full size (1.1) with out-back in 0.1 s, then settling at full
// size with out-elastic in 0.6 s, tied to the popup's life. With an end depth the depth scale goes to 0 on
// the grow and ends at `end_depth`; without one only x and y change.
//   play_popup_swell(object(), 0.0f);   // flat, as the heart popups and the how-to close button
void play_popup_swell(eng::Object& popup, std::optional<float> end_depth = std::nullopt);
