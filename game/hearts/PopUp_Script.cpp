/*
 * Swells without an end depth, so only x and y animate.
 */
#include "game/hearts/PopUp_Script.h"

#include "game/common/popup_swell.h"

void PopUp_Script::Start() {
  play_popup_swell(object());
}

REGISTER_BEHAVIOUR(PopUp_Script) {}
