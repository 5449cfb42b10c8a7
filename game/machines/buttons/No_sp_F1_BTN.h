/*
 * Binds VehicleButton to one fixed design; press and drift logic are inherited.
 */
#pragma once

#include "game/machines/buttons/VehicleButton.h"

// The free racing-car button.
class No_sp_F1_BTN : public VehicleButton {
 public:
  static const VehicleButtonDesign kDesign;
  No_sp_F1_BTN() : VehicleButton(kDesign) {}
};
