/*
 * Handles the player's word that a review has been given: clears the prompt from the screen and
 * has StoreReviewManager record it.
 */
#include "game/menus/hyouka_sumi_Script.h"

#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/menus/StoreReviewManager.h"
#include "game/menus/review_prompt.h"

void hyouka_sumi_Script::Start() {
  anotherScript = find_store_review_manager(world());
}

void hyouka_sumi_Script::onClickAct() {
  clear_review_stars(world());
  destroy(find_with_tag("RATE_btn"));
  CallFunction();
  destroy(find_with_tag("review"));
  // The launch counter checks the stored flag only in its Start, so a star button already on the
  // screen has to be removed here.
  destroy(find_with_tag("star_btn"));
}

void hyouka_sumi_Script::CallFunction() {
  if (StoreReviewManager* manager = anotherScript.get()) manager->review_sumi_shori();
}

REGISTER_BEHAVIOUR(hyouka_sumi_Script) {
  c.method("onClickAct", &hyouka_sumi_Script::onClickAct)
      .method("CallFunction", &hyouka_sumi_Script::CallFunction)
      .partner(kStoreReviewManager);
}
