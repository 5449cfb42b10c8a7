/*
 * Places its group like the plain resting-group button, but with own_sparkle switched on.
 */
#include "game/machines/buttons/jyukys_BTN2.h"

const MachineGroupDesign jyukys_BTN2::kDesign{
    .place = {0, 0, kMachineDepth},
    .random_pick = false,
    .own_sparkle = true,
};

REGISTER_BEHAVIOUR(jyukys_BTN2) {
  MachineGroupButton::describe(c, jyukys_BTN2::kDesign);
}
