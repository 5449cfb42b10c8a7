/*
 * Prepares the support menu as it opens. Awake starts the swell and finds the consent flow; Start
 * sets the captions, copies the consent state and shows or hides the GDPR entry to match. The
 * state is taken once, so a menu that is already open does not follow later changes by itself.
 */
#include "game/menus/menuScript.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/ads/AdGDPR.h"
#include "game/ads/ads_partners.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"
#include "game/menus/menu_captions.h"
#include "game/menus/menu_panel_swell.h"

void menuScript::Awake() {
  play_menu_panel_swell(object());
  AdGDPRController = find_consent_flow(world());
}

void menuScript::Start() {
  eng::World& w = world();
  set_menu_caption(w, titleText, kSupportJ, kSupportE);
  set_menu_caption(w, ppText, kPrivacyJ, kPrivacyE);
  set_menu_caption(w, quilboText, "{developer}のアプリ紹介", "Introducing {developer}'s apps");
  set_menu_caption(w, inquiryText, kInquiryJ, kInquiryE);
  set_menu_caption(w, reviewText, "レビュー", "Review");
  set_menu_caption(w, PaiinfoText, "広告無し有料版のご案内", "Premium Version");
  set_menu_caption(w, gdprText, "EU向けGDPR設定", "GDPR settings for EU");
  // This has to come before the loop, which would otherwise use the initial false and hide the
  // entry.
  GetValue_00();
  // Label and button are separate objects and are switched together; either may be absent.
  for (eng::Object* o : {GDPR_Text.get(), GDPR_btn.get()})
    if (o) o->set_shown(eu_kennai);
}

// Without a consent flow eu_kennai keeps its value, false at first, so the entry stays hidden. A
// call from outside Start updates the field only and does not show or hide anything.
void menuScript::GetValue_00() {
  if (AdGDPR* consent = AdGDPRController.get()) eu_kennai = consent->Eu_kennai();
}

REGISTER_BEHAVIOUR(menuScript) {
  using M = menuScript;
  c.field("titleText", &M::titleText)
      .field("ppText", &M::ppText)
      .field("quilboText", &M::quilboText)
      .field("inquiryText", &M::inquiryText)
      .field("reviewText", &M::reviewText)
      .field("PaiinfoText", &M::PaiinfoText)
      .field("gdprText", &M::gdprText)
      .field("GDPR_Text", &M::GDPR_Text)
      .field("GDPR_btn", &M::GDPR_btn)
      .require_object("GDPR_btn")
      .method("GetValue_00", &M::GetValue_00)
      .partner(kLanguageFlag)
      .partner(kConsentFlow);
}
