#pragma once

#include "game/machines/buttons/VehicleButton.h"

// The special period's trailer button (tagged "SP_04"): one big trailer at a time; the trailer frees the
// button as it leaves.
class sp_big_trailer_BTN : public VehicleButton {
 public:
  static const VehicleButtonDesign kDesign;
  sp_big_trailer_BTN() : VehicleButton(kDesign) {}
};
