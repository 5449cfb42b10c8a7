/*
 * The routine and Update hand ikkai to and fro: the routine clears it when a wait ends, Update
 * spawns and sets it again.
 */
#include "game/items/jet_Script.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"

void jet_Script::Start() {
  start_routine(jikansa1());
}

void jet_Script::Update() {
  // The initial 2 blocks spawning just as 1 does.
  if (ikkai != 0) return;
  if (jet) world().instantiate(*jet, object().position());
  start_routine(jikansa1());
  ikkai = 1;
}

eng::Routine jet_Script::jikansa1() {
  machijikan = random().range(kWaitFrom, kWaitTo);
  co_await eng::wait_seconds(machijikan);
  ikkai = 0;
}

REGISTER_BEHAVIOUR(jet_Script) {
  c.field("jet", &jet_Script::jet).require_object("jet").require_class("jet", "jet_fly_Script");
}
