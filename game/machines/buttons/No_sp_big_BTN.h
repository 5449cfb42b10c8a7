#pragma once

#include "game/machines/buttons/VehicleButton.h"

// The free grow button: the machine group swells once and settles back; it works once.
class No_sp_big_BTN : public VehicleButton {
 public:
  static const VehicleButtonDesign kDesign;
  No_sp_big_BTN() : VehicleButton(kDesign) {}
};
