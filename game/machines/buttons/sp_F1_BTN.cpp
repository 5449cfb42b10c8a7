/*
 * Configures the timed racing-car button; special starts life_timer and turns off the drift.
 */
#include "game/machines/buttons/sp_F1_BTN.h"

const VehicleButtonDesign sp_F1_BTN::kDesign{
    .press = VehiclePress::RacingCar,
    .special = true,
    .flag = "on",
    .first_machine_x = 0,
    .sparkle_on_start = true,
};

REGISTER_BEHAVIOUR(sp_F1_BTN) {
  VehicleButton::describe(c, sp_F1_BTN::kDesign);
}
