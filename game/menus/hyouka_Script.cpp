/*
 * Closes the review prompt and picks the page to open from the rating held by StoreReviewManager.
 * Start copies both links and takes a first look at the low-rating flag; onClickAct looks again
 * and then clears the prompt.
 */
#include "game/menus/hyouka_Script.h"

#include "engine/core/world.h"
#include "game/ads/ID_Controller.h"
#include "game/ads/ads_partners.h"
#include "game/common/partners.h"
#include "game/menus/ParentalGate.h"
#include "game/menus/StoreReviewManager.h"
#include "game/menus/review_prompt.h"

void hyouka_Script::Start() {
  anotherScript = find_store_review_manager(world());
  GetValue();
  if (const ID_Controller* links = find_link_settings(world())) {
    android_Rev_link = links->android_Rev_link;
    QVB_and_Rev = links->QVB_and_Rev;
  }
}

void hyouka_Script::onClickAct() {
  // The rating may have changed since Start, so the flag is read again before the choice below.
  GetValue();
  clear_review_stars(world());
  destroy(find_with_tag("RATE_btn"));
  SetValue(1);  // for this run only: the star button comes back at the next start
  destroy(find_with_tag("review"));
  // After two stars the flag is 1 and the developer's page opens; with 0 it is the store page.
  if (review_set_low != 0) {
    log().info("くいるぼに飛ぶ");
    open_link_after_gate(world(), QVB_and_Rev);
  } else {
    log().info("googleレビューへ飛ぶ");
    open_link_after_gate(world(), android_Rev_link);
  }
}

void hyouka_Script::SetValue(int value) {
  if (StoreReviewManager* manager = anotherScript.get()) manager->SetReview_shita(value);
}

// Without a manager the last copy stays, which at first is 0 and so leads to the store page.
void hyouka_Script::GetValue() {
  if (StoreReviewManager* manager = anotherScript.get()) review_set_low = manager->Review_set_low();
}

REGISTER_BEHAVIOUR(hyouka_Script) {
  c.method("onClickAct", &hyouka_Script::onClickAct)
      .method("SetValue", &hyouka_Script::SetValue)
      .method("GetValue", &hyouka_Script::GetValue)
      .partner(kStoreReviewManager)
      .partner(kLinkSettings)
      .partner(kParentalGate);
}
