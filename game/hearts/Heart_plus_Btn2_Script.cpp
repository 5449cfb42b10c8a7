/*
 * Swaps the popup around this button for one of channel 2's heart-plus popups. The wait flag is
 * copied from the ledger at the start and whenever GetValue is called, and a tap chooses the
 * template from that copy.
 */
#include "game/hearts/Heart_plus_Btn2_Script.h"

#include "game/common/language.h"
#include "game/common/own_popup.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/launch/LocalizationController.h"
#include "game/ride/Audio_Controller.h"

void Heart_plus_Btn2_Script::Start() {
  SE_script = find_sound_board(world());
  anotherScript = find_heart_ledger(world());
  GetValue();
}

void Heart_plus_Btn2_Script::GetValue() {
  // Without a ledger the copy stays 0, which selects the offer.
  if (anotherScript) ad_Timer2 = anotherScript->Ad_Timer2();
}

void Heart_plus_Btn2_Script::onClickAct() {
  if (SE_script) SE_script->popup_open_se();
  canvas = find_canvas(world());
  const bool waiting = ad_Timer2 != 0;
  instantiate_in_language(world(), waiting ? Heart_plus_1_j : Heart_plus_0_j2,
                          waiting ? Heart_plus_1_e : Heart_plus_0_e2, canvas.get());
  // The search climbs from this button, so when a popup holds the button, that one is destroyed
  // and not the one just created under the canvas.
  close_own_popup(object());
}

REGISTER_BEHAVIOUR(Heart_plus_Btn2_Script) {
  using H = Heart_plus_Btn2_Script;
  c.field("Heart_plus_0_j2", &H::Heart_plus_0_j2)
      .field("Heart_plus_0_e2", &H::Heart_plus_0_e2)
      .field("Heart_plus_1_j", &H::Heart_plus_1_j)
      .field("Heart_plus_1_e", &H::Heart_plus_1_e)
      .method("onClickAct", &H::onClickAct)
      .method("GetValue", &H::GetValue)
      .require_object("Heart_plus_0_j2")
      .require_object("Heart_plus_0_e2")
      .require_object("Heart_plus_1_j")
      .require_object("Heart_plus_1_e")
      .partner(kSoundBoard)
      .partner(kHeartLedger)
      .partner(kCanvas)
      .partner(kLanguageFlag);
}
