#pragma once

#include "game/items/LandscapeDrift.h"

// A scenery piece beside the line: drifts with the landscape, gone once past x = 30.
class BgCangeScript : public LandscapeDrift {
 public:
  static constexpr float kRemovalX = 30;
  BgCangeScript() : LandscapeDrift(kRemovalX) {}
};
