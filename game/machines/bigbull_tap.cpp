/*
 * Supplies the shared BigMachine code with a right-hand turn past x = 2.
 */
#include "game/machines/bigbull_tap.h"

const BigMachineDesign bigbull_tap::kDesign{.overshoot_x = 2};

REGISTER_BEHAVIOUR(bigbull_tap) {
  BigMachine::describe(c);
}
