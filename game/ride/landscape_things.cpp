#include "game/ride/landscape_things.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"

void landscape_things::Awake() {
  if (things) world().instantiate_under(*things, &object(), true);
}

REGISTER_BEHAVIOUR(landscape_things) {
  c.field("things", &landscape_things::things).require_object("things");
}
