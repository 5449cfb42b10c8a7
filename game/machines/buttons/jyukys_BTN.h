#pragma once

#include "game/machines/buttons/MachineGroupButton.h"

// Puts the resting heavy machinery back in the distance.
class jyukys_BTN : public MachineGroupButton {
 public:
  static const MachineGroupDesign kDesign;
  jyukys_BTN() : MachineGroupButton(kDesign) {}
};
