/*
 * Turns a tap into an animation, a sound and a heart roll, with `ikkai` as the lock: the accepted
 * tap sets it and a timed routine clears it. The hooks do nothing when their partner was not
 * found.
 */
#include "game/traffic/work_2_tap.h"

#include "engine/anim/animator.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/ride/Audio_Controller.h"
#include "game/traffic/work_Script.h"

void work_2_tap::Awake() {
  SE_script = find_sound_board(world());
}

void work_2_tap::Start() {
  anim = object().animator();
  anotherScript2 = find_heart_ledger(world());
  anotherScript = find_work_object(world());
}

void work_2_tap::onClickAct() {
  if (ikkai != 0) return;
  if (anim) anim->SetTrigger("tap");
  ikkai = 1;
  start_routine(Jikansa());
  CallFunction();
  // Every accepted tap rolls: no count of chances taken here.
  int fresh = 0;
  heart_chance(*this, fresh, kHeartOdds, heart_get, {0, 0.5f, 0}, anotherScript2);
}

// The lock runs on this timer and not on the animation's end, so a longer animation needs a longer
// kWorkSeconds, or a tap could trigger it again midway.
eng::Routine work_2_tap::Jikansa() {
  co_await eng::wait_seconds(kWorkSeconds);
  ikkai = 0;
}

void work_2_tap::CallFunction() {
  if (SE_script) SE_script->powro_se();
}

void work_2_tap::CallFunction2() {
  if (anotherScript2) anotherScript2->AddHeartTap();
}

// Goes through the lane because the lane holds the drawn template index that selects the sound:
// index 5, for example, plays bull_se.
void work_2_tap::CallFunction3() {
  if (work_Script* lane = anotherScript.get()) lane->tap_audio();
}

REGISTER_BEHAVIOUR(work_2_tap) {
  c.field("heart_get", &work_2_tap::heart_get)
      .method("onClickAct", &work_2_tap::onClickAct)
      .method("CallFunction", &work_2_tap::CallFunction)
      .method("CallFunction2", &work_2_tap::CallFunction2)
      .method("CallFunction3", &work_2_tap::CallFunction3)
      .require_object("heart_get")
      .partner(kSoundBoard)
      .partner(kHeartLedger)
      .partner(kWorkObject);
}
