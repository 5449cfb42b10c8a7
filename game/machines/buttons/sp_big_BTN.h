#pragma once

#include "game/machines/buttons/VehicleButton.h"

// The special period's grow button: the machine group big, bigger, then back to rest, one step a press.
class sp_big_BTN : public VehicleButton {
 public:
  static const VehicleButtonDesign kDesign;
  sp_big_BTN() : VehicleButton(kDesign) {}
};
