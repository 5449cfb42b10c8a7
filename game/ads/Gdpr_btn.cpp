#include "game/ads/Gdpr_btn.h"

#include "engine/core/world.h"
#include "game/ads/AdGDPR.h"
#include "game/ads/ads_partners.h"
#include "game/common/partners.h"
#include "game/menus/ParentalGate.h"

void Gdpr_btn::Awake() {
  AdGDPRController = find_consent_flow(world());
}

void Gdpr_btn::onClickAct() {
  log().info("GDPR実行したにゃ〜");
  // The form is for grown-ups: only a passed parental gate opens it, and then closes the menu, as a link
  // does. A refused gate changes nothing and leaves the menu open.
  eng::WeakBehaviour<AdGDPR> consent = AdGDPRController;
  eng::World* w = &world();
  ask_grown_up(world(),
               [consent, w] {
                 if (AdGDPR* flow = consent.get()) flow->LoadAndShowConsentForm();
                 w->destroy(w->find_with_tag("Set_menu"));
               },
               {});
}

REGISTER_BEHAVIOUR(Gdpr_btn) {
  c.method("onClickAct", &Gdpr_btn::onClickAct).partner(kConsentFlow).partner(kParentalGate);
}
