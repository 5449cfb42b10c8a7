/*
 * Polls the connection every frame, with netOff as a latch that limits each offline spell to one
 * alert.
 */
#include "game/launch/NetCheckScript.h"

#include "engine/core/world.h"
#include "engine/system/system_info.h"

bool network_reachable(eng::World& world) {
  const eng::SystemInfo* system = world.services().system;
  // A world without a platform counts as online, so it raises no alert.
  return !system || system->reachability() != eng::Reachability::NotReachable;
}

void NetCheckScript::Update() {
  if (network_reachable(world())) {
    if (eng::Object* alert = find_with_tag("netAlt")) destroy(alert);
    netOff = 0;
  } else if (netOff == 0) {
    if (netAlt) world().instantiate_under(*netAlt, canvas_Alert.get(), true);
    // Stays 1 until the connection returns or SetNetOff clears it.
    netOff = 1;
  }
}

REGISTER_BEHAVIOUR(NetCheckScript) {
  c.field("canvas_Alert", &NetCheckScript::canvas_Alert).field("netAlt", &NetCheckScript::netAlt);
}
