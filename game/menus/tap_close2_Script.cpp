/*
 * Dismisses the review prompt without a review. onClickAct removes the stars, the rate button and
 * the popup by tag, and resets the low-rating flag in StoreReviewManager.
 */
#include "game/menus/tap_close2_Script.h"

#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/menus/StoreReviewManager.h"
#include "game/menus/review_prompt.h"
#include "game/ride/Audio_Controller.h"

void tap_close2_Script::Awake() {
  SE_script = find_sound_board(world());
}

void tap_close2_Script::Start() {
  anotherScript = find_store_review_manager(world());
}

void tap_close2_Script::onClickAct() {
  clear_review_stars(world());
  popup_close_se();
  destroy(find_with_tag("RATE_btn"));
  // The flag outlives the prompt: two stars set it to 1, and without this reset the next prompt
  // would start with it still set. The reviewed state is not touched, so the prompt can be opened
  // again.
  SetValue2(0);
  destroy(find_with_tag("review"));
}

// The manager is held weakly, so the call does nothing once it is gone.
void tap_close2_Script::SetValue2(int value) {
  if (StoreReviewManager* manager = anotherScript.get()) manager->SetReview_set_low(value);
}

void tap_close2_Script::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void tap_close2_Script::popup_close_se() {
  if (SE_script) SE_script->popup_close_se();
}

REGISTER_BEHAVIOUR(tap_close2_Script) {
  c.method("onClickAct", &tap_close2_Script::onClickAct)
      .method("SetValue2", &tap_close2_Script::SetValue2)
      .method("popup_open_se", &tap_close2_Script::popup_open_se)
      .method("popup_close_se", &tap_close2_Script::popup_close_se)
      .partner(kSoundBoard)
      .partner(kStoreReviewManager);
}
