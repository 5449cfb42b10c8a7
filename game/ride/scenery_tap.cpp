/*
 * Answers a tap with a sound and a 0.58 s squash and bounce, during which ikkai shuts out further
 * taps until the sequence completes.
 */
#include "game/ride/scenery_tap.h"

#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "engine/tween/tweens.h"

void scenery_tap::Start() {
  own_scale = object().local_scale();
}

void scenery_tap::onClickAct() {
  if (ikkai != 0) return;
  ikkai = 1;
  if (eng::AudioSource* source = object().audio()) source->play_one_shot(se);
  eng::Tweens& tweens = world().system<eng::Tweens>();
  // Multiplying the size saved in Start keeps a mirrored piece mirrored: a width of -1 goes to
  // -1.15, not to 1.15.
  const eng::Vec3 squashed{own_scale.x * kSquashWide, own_scale.y * kSquashLow, own_scale.z};
  eng::Sequence bounce = tweens.sequence();
  bounce.append(tweens.scale(object(), squashed, kSquashTime).ease(eng::Ease::OutQuad));
  bounce.append(tweens.scale(object(), own_scale, kBounceTime).ease(eng::Ease::OutElastic));
  bounce.on_complete([this] { ikkai = 0; });
  bounce.link(object());
}

REGISTER_BEHAVIOUR(scenery_tap) {
  c.field("se", &scenery_tap::se).method("onClickAct", &scenery_tap::onClickAct).require_object("se");
}
