#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace eng {
struct Prefab;
}

// The title scene: the title and the start button in the player's language.
class Title_controller_Script : public eng::Behaviour {
 public:
  const eng::Prefab* title_name_j = nullptr;
  const eng::Prefab* title_name_e = nullptr;
  const eng::Prefab* start_btn_j = nullptr;
  const eng::Prefab* start_btn_e = nullptr;
  eng::WeakRef canvas;

  void Start() override;
};
