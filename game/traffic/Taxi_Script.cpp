/*
 * Runs an endless timed supply of pedestrians from Start onwards, while a taxi comes from
 * Taxi_start, which the schedule does not call.
 */
#include "game/traffic/Taxi_Script.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/traffic/draw_template.h"

void Taxi_Script::Start() {
  start_routine(jikansa());
}

eng::Object* Taxi_Script::Taxi_start() {
  const eng::Prefab* taxi = draw_template(random(), car, car_shitei);
  return taxi ? &world().instantiate(*taxi, {kTaxiX, ichi_y_0, ichi_z_0}) : nullptr;
}

void Taxi_Script::create_hokousha() {
  // A local index leaves car_shitei to the taxi draws.
  int chosen = 0;
  if (const eng::Prefab* walker = draw_template(random(), hokousha, chosen))
    world().instantiate(*walker, {object().position().x, ichi_y_1, ichi_z_1});
}

eng::Routine Taxi_Script::jikansa() {
  co_await eng::wait_seconds(kFirstWait);
  create_hokousha();
  co_await eng::wait_seconds(kSecondWait);
  // The loop waits before it creates, so the second pedestrian comes at 30 + 60 + 120 = 210 s, not
  // at 90 s.
  start_routine(SpawnHokousha());
}

eng::Routine Taxi_Script::SpawnHokousha() {
  for (;;) {
    co_await eng::wait_seconds(kPeriod);
    create_hokousha();
  }
}

REGISTER_BEHAVIOUR(Taxi_Script) {
  c.field("car", &Taxi_Script::car)
      .field("hokousha", &Taxi_Script::hokousha)
      .require_min_size("car", 1)
      .require_min_size("hokousha", 1)
      .require_tag("car", "Taxi");
}
