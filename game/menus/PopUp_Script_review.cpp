/*
 * Starts the review popup's swell as soon as it awakes, and finds the sound board on which the two
 * registered handlers play the open and close sounds; without a board they do nothing.
 */
#include "game/menus/PopUp_Script_review.h"

#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/common/popup_swell.h"
#include "game/ride/Audio_Controller.h"

void PopUp_Script_review::Awake() {
  SE_script = find_sound_board(world());
  play_popup_swell(object(), 0.0f);
}

void PopUp_Script_review::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void PopUp_Script_review::popup_close_se() {
  if (SE_script) SE_script->popup_close_se();
}

REGISTER_BEHAVIOUR(PopUp_Script_review) {
  c.method("popup_open_se", &PopUp_Script_review::popup_open_se)
      .method("popup_close_se", &PopUp_Script_review::popup_close_se)
      .partner(kSoundBoard);
}
