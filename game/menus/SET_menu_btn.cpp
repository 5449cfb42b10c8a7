/*
 * Adds one more link to the shared support menu buttons, opened with the same gate, sound and menu
 * closing as the others.
 */
#include "game/menus/SET_menu_btn.h"

#include "game/ads/ID_Controller.h"
#include "game/ads/ads_partners.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"
#include "game/menus/ParentalGate.h"
#include "game/ride/Audio_Controller.h"

void SET_menu_btn::Awake() {
  // Has to come first: the base fills ID_script, which the next line reads.
  MenuLinkButtons::Awake();
  if (const ID_Controller* links = ID_script.get()) Premium_link = links->Premium_link;
}

void SET_menu_btn::OnUserClick_Premium() {
  open_and_close(Premium_link, true);
}

REGISTER_BEHAVIOUR(SET_menu_btn) {
  register_menu_link_buttons(c);
  c.method("OnUserClick_Premium", &SET_menu_btn::OnUserClick_Premium)
      .partner(kLinkSettings)
      .partner(kSoundBoard)
      .partner(kLanguageFlag)
      .partner(kParentalGate);
}
