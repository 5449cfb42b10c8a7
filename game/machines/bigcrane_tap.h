#pragma once

#include "game/machines/BigMachine.h"

// The big crane: its arm swings.
class bigcrane_tap : public BigMachine {
 public:
  static const BigMachineDesign kDesign;
  bigcrane_tap() : BigMachine(kDesign) {}
};
