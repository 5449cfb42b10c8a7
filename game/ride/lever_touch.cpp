/*
 * Wiggles the lever handle with a sound when it is tapped during automatic running. In lever mode
 * the tap is ignored.
 */
#include "game/ride/lever_touch.h"

#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "engine/tween/tweens.h"
#include "game/ride/GameControllerScript.h"

void lever_touch::Start() {
  anotherScript = find_ride_controller(world());
}

void lever_touch::onClickAct() {
  GameControllerScript* ride = anotherScript.get();
  if (!ride || ride->Mascon_mode() != 0 || ikkai != 0) return;
  ikkai = 1;
  if (eng::AudioSource* source = object().audio()) source->play_one_shot(se);
  eng::Tweens& tweens = world().system<eng::Tweens>();
  // ikkai keeps a second tap from reading a tilted handle as the rest angle. The swings are full
  // right or left, the opposite, half back, then exactly this angle.
  const eng::Vec3 rest = object().local_rotation();
  eng::Sequence wiggle = tweens.sequence();
  for (float side : {1.f, -1.f, 0.5f, 0.f})
    wiggle.append(tweens.rotate(object(), {rest.x, rest.y, rest.z + side * kWiggleDegrees}, kWiggleStep)
                      .ease(eng::Ease::OutQuad));
  wiggle.on_complete([this] { ikkai = 0; });
  wiggle.link(object());
}

REGISTER_BEHAVIOUR(lever_touch) {
  c.field("se", &lever_touch::se)
      .method("onClickAct", &lever_touch::onClickAct)
      .require_object("se")
      .partner(kRideController);
}
