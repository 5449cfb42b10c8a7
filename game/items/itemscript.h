#pragma once

#include "game/items/LandscapeDrift.h"

// A drifting item (an acorn, a leaf, a mushroom...): drifts with the landscape, gone once past x = 20.
class itemscript : public LandscapeDrift {
 public:
  static constexpr float kRemovalX = 20;
  itemscript() : LandscapeDrift(kRemovalX) {}
};
