/*
 * Places its group at x and y zero, with random pick and own sparkle off.
 */
#include "game/machines/buttons/jyukys_BTN.h"

const MachineGroupDesign jyukys_BTN::kDesign{
    .place = {0, 0, kMachineDepth},
    .random_pick = false,
    .own_sparkle = false,
};

REGISTER_BEHAVIOUR(jyukys_BTN) {
  MachineGroupButton::describe(c, jyukys_BTN::kDesign);
}
