#pragma once

#include "game/machines/buttons/MachineGroupButton.h"

// Puts in its set of working vehicles (or the emergency working vehicle) on the road.
class hataraku_BTN : public MachineGroupButton {
 public:
  static const MachineGroupDesign kDesign;
  hataraku_BTN() : MachineGroupButton(kDesign) {}
};
