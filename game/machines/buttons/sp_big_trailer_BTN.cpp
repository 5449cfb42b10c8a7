/*
 * Configures the timed trailer button; ikkai holds back further trailers until it is cleared.
 */
#include "game/machines/buttons/sp_big_trailer_BTN.h"

const VehicleButtonDesign sp_big_trailer_BTN::kDesign{
    .press = VehiclePress::Trailer,
    .special = true,
    .flag = "on",
    .first_machine_x = 0,
    .sparkle_on_start = true,
};

REGISTER_BEHAVIOUR(sp_big_trailer_BTN) {
  VehicleButton::describe(c, sp_big_trailer_BTN::kDesign);
}
