/*
 * Shows the rating button in the player's language and records when the review is done. The record
 * is kept in review_shita and, where there is a save store, under "review".
 */
#include "game/menus/StoreReviewManager.h"

#include "engine/core/world.h"
#include "engine/store/save_store.h"
#include "game/common/language.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"

void StoreReviewManager::Review_on() {
  // The old button goes before the new one is made, so the search by tag cannot pick the new one.
  destroy(find_with_tag("RATE_btn"));
  instantiate_in_language(world(), RATE_btn_j, RATE_btn_e, canvas.get());
}

void StoreReviewManager::review_sumi_shori() {
  review_shita = 1;
  log().info("Review_shitaしたになるのか");
  destroy(find_with_tag("star_btn"));
  // Without a save store the star button still goes, but the mark stays in this object alone.
  if (eng::SaveStore* saves = world().services().saves) saves->SetInt("review", review_shita);
}

REGISTER_BEHAVIOUR(StoreReviewManager) {
  c.field("RATE_btn_e", &StoreReviewManager::RATE_btn_e)
      .field("RATE_btn_j", &StoreReviewManager::RATE_btn_j)
      .field("canvas", &StoreReviewManager::canvas)
      .require_object("RATE_btn_e")
      .require_object("RATE_btn_j")
      .require_object("canvas")
      .method("Review_on", &StoreReviewManager::Review_on)
      .method("review_sumi_shori", &StoreReviewManager::review_sumi_shori)
      .partner(kLanguageFlag);
}
