/*
 * Ties the shared switch button to the ride controller's shuppatsu_shinkou, shown as on at any
 * non-zero value.
 */
#include "game/ride/Shuppatsu_BTN.h"

#include "game/ride/GameControllerScript.h"

const RideSwitch Shuppatsu_BTN::kSwitch{
    .is_on = [](const GameControllerScript& g) { return g.Shuppatsu_shinkou() != 0; },
    .flip = &GameControllerScript::Shuppatsu_shinkou_toggle,
};

REGISTER_BEHAVIOUR(Shuppatsu_BTN) {
  RideSwitchButton::describe(c);
}
