/*
 * Registers the shared link handlers for the title's menu, with the partners they rely on: link
 * settings, sound board, language flag and parental gate.
 */
#include "game/menus/SET_menu_btn_Title.h"

#include "game/ads/ID_Controller.h"
#include "game/ads/ads_partners.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"
#include "game/menus/ParentalGate.h"
#include "game/ride/Audio_Controller.h"

REGISTER_BEHAVIOUR(SET_menu_btn_Title) {
  register_menu_link_buttons(c);
  c.partner(kLinkSettings).partner(kSoundBoard).partner(kLanguageFlag).partner(kParentalGate);
}
