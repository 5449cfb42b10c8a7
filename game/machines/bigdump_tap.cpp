/*
 * Sets the right-hand turn past x = 5; BigMachine does the rest.
 */
#include "game/machines/bigdump_tap.h"

const BigMachineDesign bigdump_tap::kDesign{.overshoot_x = 5};

REGISTER_BEHAVIOUR(bigdump_tap) {
  BigMachine::describe(c);
}
