#pragma once

#include "game/ride/RideSwitchButton.h"

// The depart button: off, the train sets off and runs; on, it is held (the automatic ramp waits).
class Shuppatsu_BTN : public RideSwitchButton {
 public:
  static const RideSwitch kSwitch;
  Shuppatsu_BTN() : RideSwitchButton(kSwitch) {}
};
