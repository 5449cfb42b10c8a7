/*
 * On a tap, asks the sound board found at the start for the closing sound, then destroys the
 * button's popup; without a sound board it closes silently.
 */
#include "game/hearts/PopUp_close_Script.h"

#include "engine/core/world.h"
#include "game/common/own_popup.h"
#include "game/common/partners.h"
#include "game/ride/Audio_Controller.h"

void PopUp_close_Script::Start() {
  SE_script = find_sound_board(world());
}

void PopUp_close_Script::onClickAct() {
  if (SE_script) SE_script->popup_close_se();
  close_own_popup(object());
}

REGISTER_BEHAVIOUR(PopUp_close_Script) {
  c.method("onClickAct", &PopUp_close_Script::onClickAct).partner(kSoundBoard);
}
