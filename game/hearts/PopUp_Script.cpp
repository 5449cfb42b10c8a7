#include "game/hearts/PopUp_Script.h"

#include "game/hearts/popup_opening.h"

void PopUp_Script::Start() {
  play_popup_opening(object(), false);
}

REGISTER_BEHAVIOUR(PopUp_Script) {}
