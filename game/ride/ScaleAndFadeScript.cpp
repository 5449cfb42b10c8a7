/*
 * Starts the swell and the fade together and leaves the rest to the tween system.
 */
#include "game/ride/ScaleAndFadeScript.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

void ScaleAndFadeScript::Start() {
  eng::Tweens& tweens = world().system<eng::Tweens>();
  tweens.scale(object(), {kScale, kScale, kScale}, kDuration).ease(eng::Ease::OutQuad);
  if (!object().sprite()) {
    destroy(&object(), kDuration);
    return;
  }
  eng::Object* self = &object();  // the fade ends without a call if the object goes first
  // The fade waits 0.5 seconds and lasts 1 - 0.5 = 0.5, so it ends with the swell.
  tweens.fade(object(), 0, kDuration - kFadeDelay).delay(kFadeDelay).on_complete([self] {
    self->world().destroy(self);
  });
}

REGISTER_BEHAVIOUR(ScaleAndFadeScript) {}
