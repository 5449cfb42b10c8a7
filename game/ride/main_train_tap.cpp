/*
 * Plays the horn and a two-step tween on each accepted tap, with ikkai as the lock that only the
 * sequence's completion reopens, about 0.53 s later.
 */
#include "game/ride/main_train_tap.h"

#include "engine/core/world.h"
#include "engine/input/tap_target.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"
#include "engine/tween/tweens.h"

void main_train_tap::Start() {
  own_y = object().local_position().y;
  // Trains differ in length: the whole train answers, not a fixed middle part of it.
  eng::TapTarget* tap = object().tap_target();
  const eng::Sprite* sprite = object().sprite();
  // Without a picture the tap box keeps the width it had.
  if (tap && sprite && sprite->image) tap->width = sprite->image->width;
}

void main_train_tap::onClickAct() {
  if (ikkai != 0) return;
  ikkai = 1;
  if (eng::AudioSource* source = object().audio()) source->play_one_shot(se);
  eng::Tweens& tweens = world().system<eng::Tweens>();
  eng::Sequence hop = tweens.sequence();
  // Both targets are absolute, built from the height saved in Start, so repeated hops cannot add
  // up to a drift.
  hop.append(tweens.local_move_y(object(), own_y + kHopHeight, kUpTime).ease(eng::Ease::OutQuad));
  hop.append(tweens.local_move_y(object(), own_y, kSettleTime).ease(eng::Ease::OutBounce));
  hop.on_complete([this] { ikkai = 0; });
  hop.link(object());
}

REGISTER_BEHAVIOUR(main_train_tap) {
  c.field("se", &main_train_tap::se).method("onClickAct", &main_train_tap::onClickAct).require_object("se");
}
