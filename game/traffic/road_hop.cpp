/*
 * Queues rise, pause and fall as one sequence with absolute heights, so repeated hops aim for the
 * same level.
 */
#include "game/traffic/road_hop.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

void play_road_hop(eng::Object& vehicle, float home_y) {
  eng::Tweens& tweens = vehicle.world().system<eng::Tweens>();
  tweens.sequence()
      .append(tweens.move_y(vehicle, home_y + 0.5f, 0.1f).ease(eng::Ease::OutQuart))
      .interval(0.01f)
      .append(tweens.move_y(vehicle, home_y, 0.1f).ease(eng::Ease::OutBounce));
}
