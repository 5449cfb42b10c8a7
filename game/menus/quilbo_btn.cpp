/*
 * Copies the page's link from the link settings in Awake and hands it to the parental gate at a
 * tap.
 */
#include "game/menus/quilbo_btn.h"

#include "game/ads/ID_Controller.h"
#include "game/ads/ads_partners.h"
#include "game/common/partners.h"
#include "game/menus/ParentalGate.h"

void quilbo_btn::Awake() {
  if (const ID_Controller* links = find_link_settings(world())) QUILBO_link = links->QUILBO_link;
}

void quilbo_btn::OnUserClick_QUILBO() {
  open_link_after_gate(world(), QUILBO_link);
}

REGISTER_BEHAVIOUR(quilbo_btn) {
  c.method("OnUserClick_QUILBO", &quilbo_btn::OnUserClick_QUILBO)
      .partner(kLinkSettings)
      .partner(kParentalGate);
}
