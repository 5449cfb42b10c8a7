#pragma once

#include "engine/core/behaviour.h"

// The special-vehicle panel: the plate under the special buttons. Each button removes itself when the special
// time ends; the plate follows once none of them is left, so that no empty plate stays on the screen.
class SP_item_panel_Script : public eng::Behaviour {
 public:
  void Update() override;
};
