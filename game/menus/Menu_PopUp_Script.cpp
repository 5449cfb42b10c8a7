/*
 * Starts the shared popup swell on its own object.
 */
#include "game/menus/Menu_PopUp_Script.h"

#include "game/common/popup_swell.h"

void Menu_PopUp_Script::Start() {
  play_popup_swell(object());
}

REGISTER_BEHAVIOUR(Menu_PopUp_Script) {}
