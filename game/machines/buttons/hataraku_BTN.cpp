/*
 * Fixes the design behind this button: y of -1.9, no random pick, no own sparkle.
 */
#include "game/machines/buttons/hataraku_BTN.h"

const MachineGroupDesign hataraku_BTN::kDesign{
    .place = {0, -1.9f, kMachineDepth},
    .random_pick = false,
    .own_sparkle = false,
};

REGISTER_BEHAVIOUR(hataraku_BTN) {
  MachineGroupButton::describe(c, hataraku_BTN::kDesign);
}
