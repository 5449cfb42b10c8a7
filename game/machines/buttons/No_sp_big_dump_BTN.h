#pragma once

#include "game/machines/buttons/VehicleButton.h"

// The free big-machine button: the four big machines in turn for as long as it lives, the first at x = 5.
class No_sp_big_dump_BTN : public VehicleButton {
 public:
  static const VehicleButtonDesign kDesign;
  No_sp_big_dump_BTN() : VehicleButton(kDesign) {}
};
