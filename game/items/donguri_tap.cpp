/*
 * Gives an acorn its lifetime timer at the start and, at each tap, a sound, a removal timer and a
 * try for a heart. Whichever timer ends first removes it.
 */
#include "game/items/donguri_tap.h"

#include "engine/core/world.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/ride/Audio_Controller.h"

void donguri_tap::Awake() {
  SE_script = find_sound_board(world());
}

void donguri_tap::Start() {
  start_routine(jikansa2());
  anotherScript = find_heart_ledger(world());
}

void donguri_tap::onClickAct() {
  start_routine(jikansa1());
  heart_chance(*this, ikkai2, kHeartOdds, heart_get, {0.5f, 0, 0}, anotherScript);
}

void donguri_tap::CallFunction() {
  // Going through the ledger's tap method keeps its cap of 1000 and its saving.
  if (anotherScript) anotherScript->AddHeartTap();
}

eng::Routine donguri_tap::jikansa1() {
  if (SE_script) SE_script->boin_se();
  // After a tap at 15.8 s this would end at 16.2 s, so the lifetime's 16 s comes first.
  co_await eng::wait_seconds(kTapRemoval);
  destroy(&object());
}

eng::Routine donguri_tap::jikansa2() {
  co_await eng::wait_seconds(kLifetime);
  destroy(&object());
}

REGISTER_BEHAVIOUR(donguri_tap) {
  c.field("heart_get", &donguri_tap::heart_get)
      .method("onClickAct", &donguri_tap::onClickAct)
      .method("CallFunction", &donguri_tap::CallFunction)
      .require_object("heart_get")
      .partner(kSoundBoard)
      .partner(kHeartLedger);
}
