/*
 * Runs once at each start of the scene and turns a stored counter into what the player sees. Start
 * reads the counter and the stored review flag, acts on the value it read and, through the third
 * start, saves the next one. The prompt comes from the inherited open_prompt, while the star
 * button goes straight under the canvas.
 */
#include "game/menus/StoreReviewManager_controller.h"

#include "engine/core/world.h"
#include "engine/store/save_store.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"
#include "game/menus/StoreReviewManager.h"

void StoreReviewManager_controller::Start() {
  eng::SaveStore* saves = world().services().saves;
  if (!saves) return;
  // The developer switches preset the stored counter; with both, the second wins.
  if (ForceTest_2kai) saves->SetInt("kidou_rev", 2), saves->SetInt("review", 0);
  if (ForceTest_3kai) saves->SetInt("kidou_rev", 3), saves->SetInt("review", 0);

  // The value read counts the earlier starts: a stored 2 means this is the third, so case 2 opens
  // the prompt and stores 3.
  Kidou_num_rev = saves->GetInt("kidou_rev", 0);
  log().info(std::to_string(Kidou_num_rev) + "起動回数");
  review_shita = saves->GetInt("review", 0);
  switch (Kidou_num_rev) {
    case 0:
      saves->SetInt("kidou_rev", 1);
      log().info("1回目だにゃー");
      break;
    case 1:
      saves->SetInt("kidou_rev", 2);
      log().info("2回目だにゃー");
      break;
    case 2:
      // A player who has already reviewed gets no prompt, and the counter stays at 2.
      if (review_shita == 0) {
        open_prompt();
        saves->SetInt("kidou_rev", 3);
        log_prompt_language(world());
      }
      log().info("3回目だにゃー");
      break;
    // Nothing here moves the counter past 3, so later starts come back to this case.
    case 3:
      canvas = find_canvas(world());
      if (review_shita == 0 && star_btn) world().instantiate_under(*star_btn, canvas.get(), true);
      break;
    default:
      break;
  }
}

REGISTER_BEHAVIOUR(StoreReviewManager_controller) {
  using S = StoreReviewManager_controller;
  register_review_prompt(c);
  c.field("ForceTest_2kai", &S::ForceTest_2kai)
      .field("ForceTest_3kai", &S::ForceTest_3kai)
      .field("star_btn", &S::star_btn)
      .require_object("star_btn")
      .partner(kCanvas)
      .partner(kLanguageFlag)
      .partner(kStoreReviewManager);
}
