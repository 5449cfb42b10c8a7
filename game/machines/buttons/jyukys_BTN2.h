#pragma once

#include "game/machines/buttons/MachineGroupButton.h"

// Puts the resting heavy machinery back, with a chime of its own.
class jyukys_BTN2 : public MachineGroupButton {
 public:
  static const MachineGroupDesign kDesign;
  jyukys_BTN2() : MachineGroupButton(kDesign) {}
};
