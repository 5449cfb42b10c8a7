/*
 * Moves the jet left and compares the right edge of its picture with the left edge of the view.
 */
#include "game/items/jet_fly_Script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/media/sprite.h"

void jet_fly_Script::Update() {
  eng::Vec3 p = object().position();
  // However the data sets it, a jet always moves on and leaves.
  p.x -= std::max(speed, kMinSpeed) * delta_time();
  object().set_position(p);
  if (past_left_edge()) destroy(&object());
}

bool jet_fly_Script::past_left_edge() const {
  const eng::Input& input = world().input();
  // Half the view's height times the aspect: on a 1920 by 1080 screen, about 1.78 times the half
  // height.
  const float half_view = eng::Input::kViewHeight * 0.5f * input.screen_width() / input.screen_height();
  const eng::Sprite* sprite = object().sprite();
  // Without a picture the width counts as 0; abs keeps it positive for a mirrored object.
  const float half_width =
      sprite && sprite->image ? sprite->image->width * 0.5f * std::abs(object().lossy_scale().x) : 0;
  return object().position().x + half_width < -half_view;
}

REGISTER_BEHAVIOUR(jet_fly_Script) {
  c.field("speed", &jet_fly_Script::speed);
}
