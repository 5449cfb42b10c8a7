/*
 * Configures the timed big-machine button; special also makes describe require jyukys, which
 * restore puts back.
 */
#include "game/machines/buttons/sp_big_dump_BTN.h"

const VehicleButtonDesign sp_big_dump_BTN::kDesign{
    .press = VehiclePress::BigMachines,
    .special = true,
    .flag = "on",
    .first_machine_x = 0,
    .sparkle_on_start = true,
};

REGISTER_BEHAVIOUR(sp_big_dump_BTN) {
  VehicleButton::describe(c, sp_big_dump_BTN::kDesign);
}
