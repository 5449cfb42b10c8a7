/*
 * Ties the shared switch button to the ride controller's mascon_mode, shown as on at exactly 1.
 */
#include "game/ride/Mascon_mode_BTN.h"

#include "game/ride/GameControllerScript.h"

const RideSwitch Mascon_mode_BTN::kSwitch{
    .is_on = [](const GameControllerScript& g) { return g.Mascon_mode() == 1; },
    .flip = &GameControllerScript::Mascon_mode_toggle,
};

REGISTER_BEHAVIOUR(Mascon_mode_BTN) {
  RideSwitchButton::describe(c);
}
