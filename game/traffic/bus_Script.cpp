#include "game/traffic/bus_Script.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/traffic/draw_template.h"

void bus_Script::Start() {
  start_routine(jikansa());
}

void bus_Script::create_bus(float x) {
  if (const eng::Prefab* bus = draw_template(random(), car, car_shitei))
    world().instantiate(*bus, {x, ichi_y_0, ichi_z_0});
}

// Buses at 0 s, 180 s, 300 s, 420 s, ...: at most one bus is on the road at a time.
eng::Routine bus_Script::jikansa() {
  create_bus(kFirstX);
  co_await eng::wait_seconds(kFirstPause);
  start_routine(SpawnHokousha());
}

eng::Routine bus_Script::SpawnHokousha() {
  for (;;) {
    co_await eng::wait_seconds(kPeriod);
    create_bus(kLaterX);
  }
}

REGISTER_BEHAVIOUR(bus_Script) {
  c.field("car", &bus_Script::car).require_min_size("car", 1);
}
