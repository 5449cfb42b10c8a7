#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace eng {
struct Prefab;
}

// Puts the tap regions of the things drawn on a landscape picture (`things`: templates of regions placed
// from the picture's centre) under the picture when it is made, so that they scroll and wrap with it.
class landscape_things : public eng::Behaviour {
 public:
  // Editor field.
  std::vector<const eng::Prefab*> things;

  void Awake() override;
};
