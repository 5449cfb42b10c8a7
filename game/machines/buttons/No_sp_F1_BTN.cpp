/*
 * Configures the free racing-car button, which starts without a sparkle; RacingCar presses do not
 * read first_machine_x.
 */
#include "game/machines/buttons/No_sp_F1_BTN.h"

const VehicleButtonDesign No_sp_F1_BTN::kDesign{
    .press = VehiclePress::RacingCar,
    .special = false,
    .flag = "tap_jyukys",
    .first_machine_x = 0,
    .sparkle_on_start = false,
};

REGISTER_BEHAVIOUR(No_sp_F1_BTN) {
  VehicleButton::describe(c, No_sp_F1_BTN::kDesign);
}
