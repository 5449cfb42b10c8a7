#pragma once

#include "game/machines/buttons/VehicleButton.h"

// The special period's racing-car button: never the same car twice in a row; the car on the road goes when
// the period ends.
class sp_F1_BTN : public VehicleButton {
 public:
  static const VehicleButtonDesign kDesign;
  sp_F1_BTN() : VehicleButton(kDesign) {}
};
