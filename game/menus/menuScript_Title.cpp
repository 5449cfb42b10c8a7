/*
 * Prepares the title's support menu: Awake starts the opening swell and Start sets the captions
 * through set_menu_caption, which picks the language.
 */
#include "game/menus/menuScript_Title.h"

#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"
#include "game/menus/menu_captions.h"
#include "game/menus/menu_panel_swell.h"

void menuScript_Title::Awake() {
  play_menu_panel_swell(object());
}

void menuScript_Title::Start() {
  eng::World& w = world();
  set_menu_caption(w, titleText, kSupportJ, kSupportE);
  set_menu_caption(w, ppText, kPrivacyJ, kPrivacyE);
  // This wording differs from the ride menu's caption for the same field, so it stands here and
  // not among the shared captions.
  set_menu_caption(w, quilboText, "{developer}ウェブサイト", "{developer} Website");
  set_menu_caption(w, inquiryText, kInquiryJ, kInquiryE);
}

REGISTER_BEHAVIOUR(menuScript_Title) {
  using M = menuScript_Title;
  c.field("titleText", &M::titleText)
      .field("ppText", &M::ppText)
      .field("quilboText", &M::quilboText)
      .field("inquiryText", &M::inquiryText)
      .partner(kLanguageFlag);
}
