#include "game/items/ufo_Script.h"

#include <algorithm>

#include "engine/core/prefab.h"
#include "engine/core/world.h"

void ufo_Script::Start() {
  invoke_repeating("SpawnBall", kFirstVisit, kPeriod);
}

void ufo_Script::SpawnBall() {
  if (UFO) ufo_ = &world().instantiate(*UFO, {object().position().x, ichi_y_1, ichi_z_1});
  start_routine(jikansa());
  ikkai = 0;
}

// The visit's end; after a tap it finds the UFO gone and only stops the jitter again.
eng::Routine ufo_Script::jikansa() {
  // The id is kept across the wait so that this timer removes its own UFO, not a later one.
  const eng::ObjectId visiting = ufo_.id();
  co_await eng::wait_seconds(machijikan);
  if (ufo_.id() == visiting) destroy(ufo_.get());
  ikkai = 1;
}

void ufo_Script::Update() {
  if (ikkai != 0) return;
  const float dt = delta_time();
  xidou = dt * static_cast<float>(random().range(-20, 20));
  yidou_0 = random().range(-5.0f, 5.0f) * dt;
  if (eng::Object* ufo = ufo_.get()) {
    const eng::Vec3 p = ufo->position();
    const float glide = kGlide * dt;
    ufo->set_position({keep_in_sky(p.x, xidou, glide, kSkyLeft, kSkyRight),
                       keep_in_sky(p.y, yidou_0, glide, kSkyBottom, kSkyTop), p.z});
  }
}

// Outside the open sky (where it appears) the UFO glides towards it as it shakes; inside, a jitter that
// would leave it bounces back off the edge, so that it still shakes every frame.
float ufo_Script::keep_in_sky(float v, float jitter, float glide, float low, float high) {
  if (v > high) return std::max(high, v - glide + jitter);
  if (v < low) return std::min(low, v + glide + jitter);
  v += jitter;
  if (v < low) v = std::min(high, 2 * low - v);
  if (v > high) v = std::max(low, 2 * high - v);
  return v;
}

REGISTER_BEHAVIOUR(ufo_Script) {
  c.field("UFO", &ufo_Script::UFO)
      .method("SpawnBall", &ufo_Script::SpawnBall)
      .require_object("UFO")
      .require_tag("UFO", "ufo");
}
