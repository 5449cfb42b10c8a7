#pragma once

#include "engine/core/behaviour.h"

// The special-vehicle panel: the plate under the special buttons. Each button removes itself when the special
// time ends; the plate follows once none of them is left, so that no empty plate stays on the screen. While a
// full-screen ad covers the game, the plate holds its buttons' timers, so that the special time waits for it.
class SP_item_panel_Script : public eng::Behaviour {
 public:
  void Update() override;
};
