/*
 * Configures the free big-machine button; x = 5 applies to list entry 0, the others stand at 0.
 */
#include "game/machines/buttons/No_sp_big_dump_BTN.h"

const VehicleButtonDesign No_sp_big_dump_BTN::kDesign{
    .press = VehiclePress::BigMachines,
    .special = false,
    .flag = "on",
    .first_machine_x = 5,
    .sparkle_on_start = true,
};

REGISTER_BEHAVIOUR(No_sp_big_dump_BTN) {
  VehicleButton::describe(c, No_sp_big_dump_BTN::kDesign);
}
