/*
 * Counts Update calls up to the drawn wait, then spawns one template and draws the next wait.
 */
#include "game/items/donguri_Script.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"

void donguri_Script::Update() {
  hindo += 1;
  if (hindo != omiram) return;
  car_shitei = random().range(0, car_variation);
  // A short list or an empty slot skips the spawn, but the count still restarts below.
  if (car_shitei >= 0 && static_cast<size_t>(car_shitei) < car.size() && car[static_cast<size_t>(car_shitei)])
    world().instantiate(*car[static_cast<size_t>(car_shitei)], {object().position().x, ichi_y_1, ichi_z_1});
  hindo = 0;
  omiram = random().range(kWaitFrom, kWaitTo);
}

REGISTER_BEHAVIOUR(donguri_Script) {
  c.field("car", &donguri_Script::car).require_min_size("car", 3).require_tag("car", "donguri");
}
