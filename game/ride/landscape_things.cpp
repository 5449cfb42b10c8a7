/*
 * Creates every non-empty template in the list as a child of this object, once, in Awake.
 */
#include "game/ride/landscape_things.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"

void landscape_things::Awake() {
  for (const eng::Prefab* regions : things)
    if (regions) world().instantiate_under(*regions, &object(), true);
}

REGISTER_BEHAVIOUR(landscape_things) {
  c.field("things", &landscape_things::things).require_min_size("things", 1);
}
