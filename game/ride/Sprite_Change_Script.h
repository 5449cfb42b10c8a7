#pragma once

#include "engine/core/behaviour.h"

namespace eng {
struct Image;
}

// A sprite with a Japanese and an English face: shows the one of the player's language when it starts.
class Sprite_Change_Script : public eng::Behaviour {
 public:
  // Editor fields.
  const eng::Image* Sprite_Change_j = nullptr;
  const eng::Image* Sprite_Change_e = nullptr;

  void Start() override;
};
