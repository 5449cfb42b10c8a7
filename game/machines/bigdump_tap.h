#pragma once

#include "game/machines/BigMachine.h"

// The big dump truck: its bed tips. It runs back further to the right than the others.
class bigdump_tap : public BigMachine {
 public:
  static const BigMachineDesign kDesign;
  bigdump_tap() : BigMachine(kDesign) {}
};
