/*
 * Registers BigMachine's fields and tap method for this class, turning past x = 2.
 */
#include "game/machines/bigcrane_tap.h"

const BigMachineDesign bigcrane_tap::kDesign{.overshoot_x = 2};

REGISTER_BEHAVIOUR(bigcrane_tap) {
  BigMachine::describe(c);
}
