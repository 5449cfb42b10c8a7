#pragma once

#include "game/ride/RideSwitchButton.h"

// The mode switch beside the lever: off, the train runs by itself; on, the child drives with the lever.
class Mascon_mode_BTN : public RideSwitchButton {
 public:
  static const RideSwitch kSwitch;
  Mascon_mode_BTN() : RideSwitchButton(kSwitch) {}
};
