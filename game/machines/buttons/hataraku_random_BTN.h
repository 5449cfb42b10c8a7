#pragma once

#include "game/machines/buttons/MachineGroupButton.h"

// Puts in a set of working vehicles drawn from its list; it may draw the set it replaces.
class hataraku_random_BTN : public MachineGroupButton {
 public:
  static const MachineGroupDesign kDesign;
  hataraku_random_BTN() : MachineGroupButton(kDesign) {}
};
