#pragma once

#include "game/machines/buttons/VehicleButton.h"

// The free trailer button: one big trailer; only Addikkai frees it for another.
class No_sp_big_trailer_BTN : public VehicleButton {
 public:
  static const VehicleButtonDesign kDesign;
  No_sp_big_trailer_BTN() : VehicleButton(kDesign) {}
};
