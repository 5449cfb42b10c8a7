/*
 * Turns a tap in the support menu into the review prompt. Awake looks up the sound board once;
 * onClickAct then plays the opening sound, runs the inherited open_prompt and removes the menu by
 * its tag.
 */
#include "game/menus/StoreReviewManager_set.h"

#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"
#include "game/menus/StoreReviewManager.h"
#include "game/ride/Audio_Controller.h"

void StoreReviewManager_set::Awake() {
  SE_script = find_sound_board(world());
}

// The result of open_prompt is not looked at, so the menu closes even when a prompt was already
// open.
void StoreReviewManager_set::onClickAct() {
  popup_open_se();
  open_prompt();
  destroy(find_with_tag("Set_menu"));
}

void StoreReviewManager_set::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void StoreReviewManager_set::popup_close_se() {
  if (SE_script) SE_script->popup_close_se();
}

REGISTER_BEHAVIOUR(StoreReviewManager_set) {
  register_review_prompt(c);
  c.method("onClickAct", &StoreReviewManager_set::onClickAct)
      .method("popup_open_se", &StoreReviewManager_set::popup_open_se)
      .method("popup_close_se", &StoreReviewManager_set::popup_close_se)
      .partner(kSoundBoard)
      .partner(kCanvas)
      .partner(kLanguageFlag)
      .partner(kStoreReviewManager);
}
