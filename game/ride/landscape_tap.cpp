/*
 * Plays a sound and shows a temporary effect under the tapped object. ikkai locks out further taps
 * until the delayed SetValue clears it.
 */
#include "game/ride/landscape_tap.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "engine/tween/tweens.h"

void landscape_tap::onClickAct() {
  if (ikkai != 0) return;
  ikkai = 1;
  if (eng::AudioSource* source = object().audio()) source->play_one_shot(se);
  if (effect) {
    eng::Object& shown = world().instantiate_under(*effect, &object(), true);
    const eng::Vec3 own = shown.local_scale();
    // Place and size are set before the rise starts, because the tween ends at effect_y +
    // effect_rise. The template keeps its own depth and z scale.
    shown.set_local_position({effect_x, effect_y, shown.local_position().z});
    shown.set_local_scale({own.x * effect_scale, own.y * effect_scale, own.z});
    if (effect_rise != 0) {
      eng::Tweens& tweens = world().system<eng::Tweens>();
      tweens.local_move_y(shown, effect_y + effect_rise, kShowTime).ease(eng::Ease::OutQuad).link(shown);
    }
    destroy(&shown, kShowTime);
  }
  // The same delay as the effect's removal, so taps count again as it goes. The call is by name,
  // which must match the method registered below.
  invoke("SetValue", kShowTime);
}

void landscape_tap::SetValue() {
  ikkai = 0;
}

REGISTER_BEHAVIOUR(landscape_tap) {
  c.field("se", &landscape_tap::se)
      .field("effect", &landscape_tap::effect)
      .field("effect_x", &landscape_tap::effect_x)
      .field("effect_y", &landscape_tap::effect_y)
      .field("effect_scale", &landscape_tap::effect_scale)
      .field("effect_rise", &landscape_tap::effect_rise)
      .method("onClickAct", &landscape_tap::onClickAct)
      .method("SetValue", &landscape_tap::SetValue)
      .require_object("se")
      .require_object("effect");
}
