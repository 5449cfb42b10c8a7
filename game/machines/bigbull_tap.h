#pragma once

#include "game/machines/BigMachine.h"

// The big bulldozer: its blade pushes.
class bigbull_tap : public BigMachine {
 public:
  static const BigMachineDesign kDesign;
  bigbull_tap() : BigMachine(kDesign) {}
};
