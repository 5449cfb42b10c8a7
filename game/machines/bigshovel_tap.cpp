/*
 * Gives BigMachine a static design, which the base keeps by reference.
 */
#include "game/machines/bigshovel_tap.h"

const BigMachineDesign bigshovel_tap::kDesign{.overshoot_x = 2};

REGISTER_BEHAVIOUR(bigshovel_tap) {
  BigMachine::describe(c);
}
