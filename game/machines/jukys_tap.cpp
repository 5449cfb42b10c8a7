/*
 * Answers a tap on the resting machinery: onClickAct takes the lock ikkai, starts the animation
 * and sound, and leaves the timing of the water jet to the routine Jikansa, which frees the lock
 * as its last step.
 */
#include "game/machines/jukys_tap.h"

#include "engine/anim/animator.h"
#include "engine/media/audio.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/machines/machine_group.h"

void jukys_tap::Start() {
  audioSource = object().audio();
  anim = own_animator(object());
  anotherScript = find_heart_ledger(world());
}

void jukys_tap::onClickAct() {
  if (ikkai == 0) {
    if (anim) anim->SetTrigger("tap_jukys");
    ikkai = 1;
    if (audioSource) audioSource->play_one_shot(se);
    start_routine(Jikansa());
  }
  // Stands outside the lock, so a tap during the animation reaches the heart chance as well.
  heart_chance(*this, ikkai2, kHeartOdds, heart_get, {0, 0.5f, 0}, anotherScript);
}

eng::Routine jukys_tap::Jikansa() {
  co_await eng::wait_seconds(1);
  // The tagged object is looked up on first need and kept. It is fetched again after the next
  // wait, as it may have gone meanwhile.
  if (!housui) housui = find_with_tag("housui");
  if (eng::Object* jet = housui.get()) jet->set_shown(true);
  co_await eng::wait_seconds(1);
  if (eng::Object* jet = housui.get()) jet->set_shown(false);
  co_await eng::wait_seconds(0.7);
  ikkai = 0;
}

void jukys_tap::CallFunction() {
  if (anotherScript) anotherScript->AddHeartTap();
}

REGISTER_BEHAVIOUR(jukys_tap) {
  c.field("heart_get", &jukys_tap::heart_get)
      .field("housui", &jukys_tap::housui)
      .field("se", &jukys_tap::se)
      .method("onClickAct", &jukys_tap::onClickAct)
      .method("CallFunction", &jukys_tap::CallFunction)
      .require_object("heart_get")
      .require_object("se")
      .partner(kHeartLedger);
}
