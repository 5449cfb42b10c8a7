#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace eng {
struct Prefab;
}

// Puts up the button for the paid edition without advertising, in the player's language (asked of
// "Localization"), when the scene switches it on with `sell_btn_on`. Switched off, it does nothing at all.
class Btn_controller_Script : public eng::Behaviour {
 public:
  // Editor fields.
  bool sell_btn_on = false;
  const eng::Prefab* koukokunashiBtn_j = nullptr;
  const eng::Prefab* koukokunashiBtn_e = nullptr;
  eng::WeakRef canvas;

  void Start() override;
};
