/*
 * Looks the consent component up once in Awake; a click asks it for the form if it still exists
 * and removes the menu either way.
 */
#include "game/ads/Gdpr_btn.h"

#include "engine/core/world.h"
#include "game/ads/AdGDPR.h"
#include "game/ads/ads_partners.h"

void Gdpr_btn::Awake() {
  AdGDPRController = find_consent_flow(world());
}

void Gdpr_btn::onClickAct() {
  log().info("GDPR実行したにゃ〜");
  if (AdGDPR* consent = AdGDPRController.get()) consent->LoadAndShowConsentForm();
  destroy(find_with_tag("Set_menu"));
}

REGISTER_BEHAVIOUR(Gdpr_btn) {
  c.method("onClickAct", &Gdpr_btn::onClickAct).partner(kConsentFlow);
}
