/*
 * Redraws the row of stars by swapping objects: a star never changes its look, it is destroyed and
 * a filled or empty template is created in its place. The stars find one another by tag, "hoshi_1"
 * for a filled star and "hoshi_01" for an empty one. Low ratings go through rated_low to the
 * shared StoreReviewManager, high ones through rated_high to the store link.
 */
#include "game/menus/hoshi_Script.h"

#include "engine/core/world.h"
#include "game/ads/ID_Controller.h"
#include "game/ads/ads_partners.h"
#include "game/common/partners.h"
#include "game/menus/ParentalGate.h"
#include "game/menus/StoreReviewManager.h"
#include "game/menus/review_prompt.h"

void hoshi_Script::Awake() {
  // The link is copied once, so a later change in the settings does not reach a star that already
  // exists.
  if (const ID_Controller* links = find_link_settings(world())) android_Rev_link = links->android_Rev_link;
}

void hoshi_Script::Start() {
  anotherScript = find_store_review_manager(world());
}

void hoshi_Script::create(const eng::Prefab* star) {
  canvas = find_canvas(world());
  if (star) world().instantiate_under(*star, canvas.get(), true);
}

void hoshi_Script::destroy_tag(const char* tag) {
  destroy(find_with_tag(tag));
}

// The flag is set first, so it is already 1 when Review_on brings up the rate button.
void hoshi_Script::rated_low() {
  SetValue2(1);
  CallFunction();
}

// The stars go first, this one among them, and the link member is read after that: this object has
// to outlive its own destroy call until the method returns.
void hoshi_Script::rated_high(bool five) {
  clear_review_stars(world());
  log().info("実行したにゃ〜");
  destroy_tag("RATE_btn");
  destroy_tag("review");
  open_link_after_gate(world(), android_Rev_link);
  if (five) log().info("実行したにゃ〜");
}

void hoshi_Script::onClickAct01() {
  destroy(&object());
  destroy_tag("hoshi_2");
  destroy_tag("hoshi_3");
  create(hoshi_1);
  rated_low();
}

// Star 1 is removed in both forms before a filled one is created, so it cannot end up twice. From
// a fresh prompt, 01 02 03 04 05 becomes 1 2 03 04 05.
void hoshi_Script::onClickAct02() {
  destroy(&object());
  create(hoshi_2);
  destroy_tag("hoshi_1");
  destroy_tag("hoshi_3");
  destroy_tag("hoshi_01");
  create(hoshi_1);
  rated_low();
}

// For each lower star the old pieces go before the new one comes; a removal by tag after the
// create could take the new star instead. From 1 2 03 04 05 the row becomes 1 2 3 04 05.
void hoshi_Script::onClickAct03() {
  destroy(&object());
  create(hoshi_3);
  destroy_tag("hoshi_1");
  destroy_tag("hoshi_2");
  destroy_tag("hoshi_01");
  create(hoshi_1);
  destroy_tag("hoshi_02");
  create(hoshi_2);
  rated_low();
}

void hoshi_Script::onClickAct04() {
  rated_high(false);
}

void hoshi_Script::onClickAct05() {
  rated_high(true);
}

// Star 1 is replaced by a fresh filled one, so the rating cannot drop below one star: 1 2 3 04 05
// becomes 1 02 03 04 05. The low-rating flag is left alone, since one star is still a low rating.
void hoshi_Script::onClickAct1() {
  destroy(&object());
  create(hoshi_1);
  // Empty star 2 comes back only where filled star 2 stood, so that no two empty stars lie on one another.
  if (eng::Object* filled2 = find_with_tag("hoshi_2")) {
    destroy(filled2);
    create(hoshi_02);
  }
  destroy_tag("hoshi_3");
  // Empty star 3 may still be there if star 3 was never filled; a second one would share its tag.
  if (!find_with_tag("hoshi_03")) create(hoshi_03);
}

// Star 1 needs no work, because filling star 2 or 3 has filled it too: 1 2 3 04 05 becomes 1 2 03
// 04 05.
void hoshi_Script::onClickAct2() {
  destroy(&object());
  create(hoshi_2);
  destroy_tag("hoshi_3");
  if (!find_with_tag("hoshi_03")) create(hoshi_03);
}

// A rating of three or more stands as it is.
void hoshi_Script::onClickAct3() {}
void hoshi_Script::onClickAct4() {}
void hoshi_Script::onClickAct5() {}

void hoshi_Script::CallFunction() {
  if (StoreReviewManager* manager = anotherScript.get()) manager->Review_on();
}

void hoshi_Script::SetValue2(int value) {
  if (StoreReviewManager* manager = anotherScript.get()) manager->SetReview_set_low(value);
}

REGISTER_BEHAVIOUR(hoshi_Script) {
  using H = hoshi_Script;
  c.creates_templates_on_tap_only()
      .field("hoshi_1", &H::hoshi_1)
      .field("hoshi_2", &H::hoshi_2)
      .field("hoshi_3", &H::hoshi_3)
      .field("hoshi_4", &H::hoshi_4)
      .field("hoshi_5", &H::hoshi_5)
      .field("hoshi_01", &H::hoshi_01)
      .field("hoshi_02", &H::hoshi_02)
      .field("hoshi_03", &H::hoshi_03)
      .field("hoshi_04", &H::hoshi_04)
      .field("hoshi_05", &H::hoshi_05)
      .field("canvas", &H::canvas)
      .method("onClickAct01", &H::onClickAct01)
      .method("onClickAct02", &H::onClickAct02)
      .method("onClickAct03", &H::onClickAct03)
      .method("onClickAct04", &H::onClickAct04)
      .method("onClickAct05", &H::onClickAct05)
      .method("onClickAct1", &H::onClickAct1)
      .method("onClickAct2", &H::onClickAct2)
      .method("onClickAct3", &H::onClickAct3)
      .method("onClickAct4", &H::onClickAct4)
      .method("onClickAct5", &H::onClickAct5)
      .method("CallFunction", &H::CallFunction)
      .method("SetValue2", &H::SetValue2)
      .partner(kCanvas)
      .partner(kStoreReviewManager)
      .partner(kLinkSettings)
      .partner(kParentalGate);
}
