/*
 * Configures the free grow button; the Pulse press locks itself through btn_on in VehicleButton.
 */
#include "game/machines/buttons/No_sp_big_BTN.h"

const VehicleButtonDesign No_sp_big_BTN::kDesign{
    .press = VehiclePress::Pulse,
    .special = false,
    .flag = "tap_jyukys",
    .first_machine_x = 0,
    .sparkle_on_start = false,
};

REGISTER_BEHAVIOUR(No_sp_big_BTN) {
  VehicleButton::describe(c, No_sp_big_BTN::kDesign);
}
