/*
 * Plays a popup's opening as one sequence of two scale steps.
 */
#include "game/common/popup_swell.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

void play_popup_swell(eng::Object& popup, std::optional<float> end_depth) {
  eng::Tweens& tweens = popup.world().system<eng::Tweens>();
  eng::Sequence swell = tweens.sequence();
  // The optional is tested, not its value, so an end depth of 0 takes this branch too.
  if (end_depth) {
    swell.append(tweens.scale(popup, {1.1f, 1.1f, 0}, 0.1f).ease(eng::Ease::OutBack));
    swell.append(tweens.scale(popup, {1, 1, *end_depth}, 0.6f).ease(eng::Ease::OutElastic));
  } else {
    swell.append(tweens.scale_xy(popup, 1.1f, 0.1f).ease(eng::Ease::OutBack));
    swell.append(tweens.scale_xy(popup, 1, 0.6f).ease(eng::Ease::OutElastic));
  }
  swell.link(popup);
}
