/*
 * Opens the review prompt again at a tap. onClickAct plays the sound, opens the prompt through its
 * base class and logs the language, in that order; the sound board comes from Awake.
 */
#include "game/menus/Star_btn_Script.h"

#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"
#include "game/menus/StoreReviewManager.h"
#include "game/ride/Audio_Controller.h"

void Star_btn_Script::Awake() {
  SE_script = find_sound_board(world());
}

void Star_btn_Script::onClickAct() {
  // Tested before the sound, so a tap while the prompt is open is silent as well.
  if (review_prompt_open(world())) return;
  popup_open_se();
  open_prompt();
  log_prompt_language(world());
}

void Star_btn_Script::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void Star_btn_Script::popup_close_se() {
  if (SE_script) SE_script->popup_close_se();
}

REGISTER_BEHAVIOUR(Star_btn_Script) {
  register_review_prompt(c);
  c.method("onClickAct", &Star_btn_Script::onClickAct)
      .method("popup_open_se", &Star_btn_Script::popup_open_se)
      .method("popup_close_se", &Star_btn_Script::popup_close_se)
      .partner(kSoundBoard)
      .partner(kCanvas)
      .partner(kLanguageFlag)
      .partner(kStoreReviewManager);
}
