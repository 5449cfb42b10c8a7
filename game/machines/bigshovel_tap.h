#pragma once

#include "game/machines/BigMachine.h"

// The big shovel: its arm digs.
class bigshovel_tap : public BigMachine {
 public:
  static const BigMachineDesign kDesign;
  bigshovel_tap() : BigMachine(kDesign) {}
};
