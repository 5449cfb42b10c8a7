/*
 * Runs a support menu's link buttons. Awake copies the links and finds the sound board, so it has
 * to come before any tap. Each link handler then goes through open_and_close, which hands the gate
 * a callback that destroys the menu; the close button destroys it directly, with no gate.
 */
#include "game/menus/MenuLinkButtons.h"

#include "engine/core/world.h"
#include "game/ads/ID_Controller.h"
#include "game/ads/ads_partners.h"
#include "game/common/language.h"
#include "game/common/partners.h"
#include "game/menus/ParentalGate.h"
#include "game/ride/Audio_Controller.h"

void MenuLinkButtons::Awake() {
  ID_script = find_link_settings(world());
  SE_script = find_sound_board(world());
  // Without link settings the fields keep what they held; an empty link opens nothing and leaves
  // the menu up.
  if (const ID_Controller* links = ID_script.get()) {
    QUILBO_link = links->QUILBO_link;
    PP_j_link = links->PP_j_link;
    PP_e_link = links->PP_e_link;
    Inquiry_link = links->Inquiry_link;
  }
}

void MenuLinkButtons::open_and_close(const std::string& link, bool with_sound) {
  // The sound board lives as long as the scene; the menu may be gone by the time the gate is solved.
  eng::World* w = &world();
  Audio_Controller* sound = with_sound ? SE_script : nullptr;
  open_link_after_gate(*w, link, [w, sound] {
    if (sound) sound->popup_open_se();
    w->destroy(w->find_with_tag("Set_menu"));
  });
}

void MenuLinkButtons::OnUserClick_QUILBO() {
  open_and_close(QUILBO_link, true);
}

void MenuLinkButtons::OnUserClickPrivacyPolicy() {
  // The language is read at the tap, so the link follows the setting of that moment.
  open_and_close(in_language(world(), PP_j_link, PP_e_link), false);
}

void MenuLinkButtons::OnUserClick_Inquiry() {
  open_and_close(Inquiry_link, true);
}

void MenuLinkButtons::OnUserClick_close() {
  destroy(find_with_tag("Set_menu"));
}

void MenuLinkButtons::popup_open_se() {
  if (SE_script) SE_script->popup_open_se();
}

void MenuLinkButtons::popup_close_se() {
  if (SE_script) SE_script->popup_close_se();
}
