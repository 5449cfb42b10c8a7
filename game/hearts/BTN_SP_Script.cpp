/*
 * Turns a tap into one popup: the reference kept from the last creation is tested first, then the
 * sound plays and the template of the player's language is created under the canvas.
 */
#include "game/hearts/BTN_SP_Script.h"

#include "engine/media/audio.h"
#include "game/common/language.h"
#include "game/common/partners.h"
#include "game/launch/LocalizationController.h"

void BTN_SP_Script::Start() {
  audioSource = object().audio();
}

void BTN_SP_Script::onClickAct() {
  // The weak reference turns empty once the popup is destroyed, so no closing code has to reset
  // it.
  if (open_popup) return;
  if (audioSource) audioSource->play_one_shot(se);
  canvas = find_canvas(world());
  open_popup = instantiate_in_language(world(), SP_pop_j, SP_pop_e, canvas.get());
}

REGISTER_BEHAVIOUR(BTN_SP_Script) {
  // Both templates must carry the tag "popup", because own_popup looks for it when a button inside
  // closes its popup.
  c.field("se", &BTN_SP_Script::se)
      .field("SP_pop_j", &BTN_SP_Script::SP_pop_j)
      .field("SP_pop_e", &BTN_SP_Script::SP_pop_e)
      .method("onClickAct", &BTN_SP_Script::onClickAct)
      .require_object("SP_pop_j")
      .require_object("SP_pop_e")
      .require_tag("SP_pop_j", "popup")
      .require_tag("SP_pop_e", "popup")
      .partner(kCanvas)
      .partner(kLanguageFlag);
}
