/*
 * Answers a tap with a sound, a hop and a possible heart. onClickAct raises the train at once, and
 * the routine lowers it after kHopTime; the heart ledger is used both there and by CallFunction2.
 */
#include "game/ride/densha_tap.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/ride/Audio_Controller.h"

void densha_tap::Awake() {
  SE_script = find_sound_board(world());
}

void densha_tap::Start() {
  anotherScript = find_heart_ledger(world());
}

// Only the height changes, so the train's run along x goes on during the hop.
void densha_tap::set_height(float y) {
  const eng::Vec3 p = object().position();
  object().set_position({p.x, y, p.z});
}

void densha_tap::onClickAct() {
  if (SE_script) SE_script->shinkansen_se();
  set_height(kHopY);
  start_routine(jikansa());
  // The effect appears half a unit above the raised train.
  heart_chance(*this, ikkai2, kHeartOdds, heart_get, {0, 0.5f, 0}, anotherScript);
}

eng::Routine densha_tap::jikansa() {
  co_await eng::wait_seconds(kHopTime);
  // The drop goes to the fixed track height, so overlapping taps still end at 2.4.
  set_height(kTrackY);
}

void densha_tap::CallFunction2() {
  if (anotherScript) anotherScript->AddHeartTap();
}

REGISTER_BEHAVIOUR(densha_tap) {
  c.field("heart_get", &densha_tap::heart_get)
      .method("onClickAct", &densha_tap::onClickAct)
      .method("CallFunction2", &densha_tap::CallFunction2)
      .require_object("heart_get")
      .partner(kSoundBoard)
      .partner(kHeartLedger);
}
