/*
 * Looks up the sound board and starts a flat opening swell on creation; the opening sound plays
 * only when popup_open_se is called.
 */
#include "game/hearts/PopUp_open_Script.h"

#include "game/common/partners.h"
#include "game/common/popup_swell.h"
#include "game/ride/Audio_Controller.h"

void PopUp_open_Script::Awake() {
  SE_script = find_sound_board(world());
  play_popup_swell(object(), 0.0f);
}

void PopUp_open_Script::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

REGISTER_BEHAVIOUR(PopUp_open_Script) {
  c.method("popup_open_se", &PopUp_open_Script::popup_open_se).partner(kSoundBoard);
}
