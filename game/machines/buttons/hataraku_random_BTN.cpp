/*
 * Shares the y of -1.9 with the fixed working-vehicle button, but turns the random pick on.
 */
#include "game/machines/buttons/hataraku_random_BTN.h"

const MachineGroupDesign hataraku_random_BTN::kDesign{
    .place = {0, -1.9f, kMachineDepth},
    .random_pick = true,
    .own_sparkle = false,
};

REGISTER_BEHAVIOUR(hataraku_random_BTN) {
  MachineGroupButton::describe(c, hataraku_random_BTN::kDesign);
}
