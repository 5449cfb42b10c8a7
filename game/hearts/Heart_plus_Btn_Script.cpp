/*
 * Handles taps on the heart button: the bounce fires, channel 1's wait flag is refreshed from the
 * ledger, the sound plays and the matching popup opens. The popup is remembered in open_popup,
 * which turns later taps away while it exists. Heart_pop is public and registered, so the bounce
 * can also be fired without a tap.
 */
#include "game/hearts/Heart_plus_Btn_Script.h"

#include "engine/anim/animator.h"
#include "engine/media/audio.h"
#include "game/common/language.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/launch/LocalizationController.h"

void Heart_plus_Btn_Script::Awake() {
  anim = object().animator();
}

void Heart_plus_Btn_Script::Start() {
  anim = object().animator();
  audioSource = object().audio();
  anotherScript = find_heart_ledger(world());
  GetValue();
}

void Heart_plus_Btn_Script::GetValue() {
  if (anotherScript) ad_Timer = anotherScript->Ad_Timer();
}

void Heart_plus_Btn_Script::onClickAct() {
  // Tested before anything else, so an ignored tap neither bounces the button nor plays the sound.
  if (open_popup) return;
  Heart_pop();
  // Copied again at the tap, since the wait may have begun or ended after Start; 0 opens the
  // offer, any other value the waiting card.
  GetValue();
  if (audioSource) audioSource->play_one_shot(se);
  const bool waiting = ad_Timer != 0;
  open_popup = instantiate_in_language(world(), waiting ? Heart_plus_1_j : Heart_plus_0_j,
                                       waiting ? Heart_plus_1_e : Heart_plus_0_e, canvas.get());
}

void Heart_plus_Btn_Script::Heart_pop() {
  if (anim) anim->SetTrigger("tap");
}

REGISTER_BEHAVIOUR(Heart_plus_Btn_Script) {
  using H = Heart_plus_Btn_Script;
  c.field("se", &H::se)
      .field("canvas", &H::canvas)
      .field("Heart_plus_0_j", &H::Heart_plus_0_j)
      .field("Heart_plus_0_e", &H::Heart_plus_0_e)
      .field("Heart_plus_1_j", &H::Heart_plus_1_j)
      .field("Heart_plus_1_e", &H::Heart_plus_1_e)
      .method("onClickAct", &H::onClickAct)
      .method("Heart_pop", &H::Heart_pop)
      .method("GetValue", &H::GetValue)
      .require_object("canvas")
      .require_object("Heart_plus_0_j")
      .require_object("Heart_plus_0_e")
      .require_object("Heart_plus_1_j")
      .require_object("Heart_plus_1_e")
      .partner(kHeartLedger)
      .partner(kLanguageFlag);
}
