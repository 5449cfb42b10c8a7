/*
 * Runs one endless routine that brings in a randomly drawn crossing each time its wait ends and
 * the previous crossing is gone.
 */
#include "game/traffic/crossing_Script.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/traffic/draw_template.h"

void crossing_Script::Start() {
  start_routine(jikansa());
}

eng::Routine crossing_Script::jikansa() {
  co_await eng::wait_seconds(kFirstWait);
  for (;;) {
    // A turn that draws no template also waits a full period before trying again.
    if (!current)
      if (const eng::Prefab* next = draw_template(random(), crossing, crossing_shitei))
        current = &world().instantiate(*next, {object().position().x, 0, 0});
    co_await eng::wait_seconds(kPeriod);
  }
}

REGISTER_BEHAVIOUR(crossing_Script) {
  c.field("crossing", &crossing_Script::crossing)
      .require_min_size("crossing", 1)
      .require_tag("crossing", "shingo_t");
}
