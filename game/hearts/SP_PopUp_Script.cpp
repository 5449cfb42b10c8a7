/*
 * Settles a tap in the special popup against the heart ledger. With enough hearts it has the
 * ledger subtract, creates the item button and the timer, and removes the object tagged "SP_BTN";
 * otherwise it opens one of channel 2's heart-plus popups. Both ways end by closing the popup that
 * holds the button and logging the heart count.
 */
#include "game/hearts/SP_PopUp_Script.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/common/language.h"
#include "game/common/own_popup.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/launch/LocalizationController.h"

void SP_PopUp_Script::Start() {
  anotherScript = find_heart_ledger(world());
  GetValue();
}

void SP_PopUp_Script::GetValue() {
  if (!anotherScript) return;
  heart = anotherScript->Heart();
  ad_Timer2 = anotherScript->Ad_Timer2();
}

void SP_PopUp_Script::SetValue(int value) {
  if (anotherScript) anotherScript->SetHeart(value);
}

void SP_PopUp_Script::CallFunction() {
  if (anotherScript) anotherScript->subtraction_Heart();
}

void SP_PopUp_Script::onClickAct() {
  // The hearts are read afresh, so those gained or spent since Start count. The wait flag is not:
  // it stays as GetValue last copied it.
  if (anotherScript) heart = anotherScript->Heart();
  canvas = find_canvas(world());
  eng::Object* parent = canvas.get();
  std::string text;
  // Exactly kPrice hearts are enough; one fewer leads to the other branch. Without a ledger
  // nothing can be bought.
  if (anotherScript && heart >= kPrice) {
    anotherScript->subtraction_Heart();
    if (SP_item_BTN) world().instantiate_under(*SP_item_BTN, parent);
    if (SP_Time) world().instantiate_under(*SP_Time, parent);
    // Removed only in the paid branch, so with too few hearts it stays.
    destroy(find_with_tag("SP_BTN"));
    text = "ハート5以上";
  } else {
    const bool waiting = ad_Timer2 != 0;
    instantiate_in_language(world(), waiting ? Heart_plus_1_j_2 : Heart_plus_0_j2_2,
                            waiting ? Heart_plus_1_e_2 : Heart_plus_0_e2_2, parent);
    text = "ハート5以下";
  }
  close_own_popup(object());
  // heart was read before the subtraction, so the log shows the count that decided the branch.
  log().info(text + eng::number_text(heart));
}

REGISTER_BEHAVIOUR(SP_PopUp_Script) {
  using S = SP_PopUp_Script;
  c.field("SP_item_BTN", &S::SP_item_BTN)
      .field("SP_Time", &S::SP_Time)
      .field("Heart_plus_0_j2_2", &S::Heart_plus_0_j2_2)
      .field("Heart_plus_0_e2_2", &S::Heart_plus_0_e2_2)
      .field("Heart_plus_1_j_2", &S::Heart_plus_1_j_2)
      .field("Heart_plus_1_e_2", &S::Heart_plus_1_e_2)
      .method("onClickAct", &S::onClickAct)
      .method("GetValue", &S::GetValue)
      .method("SetValue", &S::SetValue)
      .method("CallFunction", &S::CallFunction)
      .require_object("SP_item_BTN")
      .require_object("SP_Time")
      .require_tag("SP_Time", "sp_timer")
      .require_object("Heart_plus_0_j2_2")
      .require_object("Heart_plus_0_e2_2")
      .require_object("Heart_plus_1_j_2")
      .require_object("Heart_plus_1_e_2")
      .partner(kHeartLedger)
      .partner(kCanvas)
      .partner(kLanguageFlag);
}
