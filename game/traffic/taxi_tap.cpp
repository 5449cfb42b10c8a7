/*
 * Answers a tap in one call: horn, raise, then a heart roll. Only the lowering comes later, from a
 * routine that each tap starts for itself.
 */
#include "game/traffic/taxi_tap.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"

void taxi_tap::Start() {
  audioSource = object().audio();
  anotherScript = find_heart_ledger(world());
}

// Shifts the taxi from wherever it is now, not from a stored height, so overlapping bounces add up
// and cancel out: two quick taps lift it to +0.6, then it drops to +0.3 and to 0.
void taxi_tap::raise(float dy) {
  const eng::Vec3 p = object().position();
  object().set_position({p.x, p.y + dy, p.z});
}

void taxi_tap::onClickAct() {
  if (audioSource && se) audioSource->play_one_shot(se);
  raise(kBounce);
  start_routine(jikansa());
  // Measured from the raised taxi: the heart shows 0.8 above where the taxi was tapped.
  heart_chance(*this, ikkai2, kHeartOdds, heart_get, {0, 0.5f, 0}, anotherScript);
}

eng::Routine taxi_tap::jikansa() {
  co_await eng::wait_seconds(kBounceSeconds);
  raise(-kBounce);
}

void taxi_tap::CallFunction2() {
  if (anotherScript) anotherScript->AddHeartTap();
}

REGISTER_BEHAVIOUR(taxi_tap) {
  c.field("se", &taxi_tap::se)
      .field("heart_get", &taxi_tap::heart_get)
      .method("onClickAct", &taxi_tap::onClickAct)
      .method("CallFunction2", &taxi_tap::CallFunction2)
      .require_object("se")
      .require_object("heart_get")
      .partner(kHeartLedger);
}
