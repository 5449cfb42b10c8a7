#pragma once

#include "game/machines/buttons/VehicleButton.h"

// The special period's big-machine button: the four big machines in turn, one a press; the resting group
// comes back when the period ends.
class sp_big_dump_BTN : public VehicleButton {
 public:
  static const VehicleButtonDesign kDesign;
  sp_big_dump_BTN() : VehicleButton(kDesign) {}
};
