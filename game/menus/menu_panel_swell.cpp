/*
 * Queues two scale steps on the panel, so that it overshoots to 1.1 before it settles at 1.
 */
#include "game/menus/menu_panel_swell.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

void play_menu_panel_swell(eng::Object& panel) {
  eng::Tweens& tweens = panel.world().system<eng::Tweens>();
  eng::Sequence swell = tweens.sequence();
  swell.append(tweens.scale(panel, {1.1f, 1.1f, 1}, 0.1f).ease(eng::Ease::OutBack));
  swell.append(tweens.scale(panel, {1, 1, 1}, 0.6f).ease(eng::Ease::OutElastic));
  swell.link(panel);
}
