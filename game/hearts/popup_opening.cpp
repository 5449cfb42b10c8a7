/*
 * Builds one scale sequence of two steps, 0.1 s up to 1.1 and 0.6 s back to 1, so the swell takes
 * 0.7 s in all.
 */
#include "game/hearts/popup_opening.h"

#include "engine/tween/tweens.h"

void play_popup_opening(eng::Object& popup, bool depth_zero) {
  eng::Tweens& tweens = popup.world().system<eng::Tweens>();
  eng::Sequence opening = tweens.sequence();
  if (depth_zero) {
    opening.append(tweens.scale(popup, {1.1f, 1.1f, 0}, 0.1f).ease(eng::Ease::OutBack));
    opening.append(tweens.scale(popup, {1, 1, 0}, 0.6f).ease(eng::Ease::OutElastic));
  } else {
    opening.append(tweens.scale_xy(popup, 1.1f, 0.1f).ease(eng::Ease::OutBack));
    // The steps are appended, so this one starts from 1.1.
    opening.append(tweens.scale_xy(popup, 1, 0.6f).ease(eng::Ease::OutElastic));
  }
  opening.link(popup);
}
