#include "game/traffic/work_Script.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/ride/Audio_Controller.h"
#include "game/ride/GameControllerScript.h"

namespace {
using A = Audio_Controller;
}  // namespace

const work_Script::Sound work_Script::kSounds[kTemplateCount] = {
    &A::powro_se,    // 0 crane truck
    &A::mix_se_se,   // 1 mixer truck
    &A::powsho_se,   // 2 excavator
    &A::track_se,    // 3 flatbed lorry
    &A::dump_se,     // 4 dump truck
    &A::bull_se,     // 5 bulldozer
    &A::powro_se,    // 6 cherry picker
    &A::powsho_se,   // 7 mini excavator
    &A::dump_se,     // 8 small dump truck
    &A::bull_se,     // 9 wheel loader
    &A::powro_se,    // 10 forklift
    &A::powro_se,    // 11 tow truck
    &A::mix_se_se,   // 12 mini mixer truck
    &A::mix_se_se,   // 13 concrete pump truck
    &A::paf_se,      // 14 farm tractor
    &A::carhorn_se,  // 15 delivery van
    &A::paf_se,      // 16 street sweeper
    &A::carhorn_se,  // 17 ice-cream van
    &A::carhorn_se,  // 18 light truck
    &A::track_se,    // 19 garbage truck
    &A::track_se,    // 20 tanker
    &A::track_se,    // 21 road roller
    &A::track_se,    // 22 car carrier
    &A::track_se,    // 23 box truck
    &A::mix_se_se,   // 24 asphalt paver
    &A::track_se,    // 25 water sprinkler
    &A::track_se,    // 26 log truck
    &A::track_se,    // 27 arrow-board truck
};

void work_Script::Awake() {
  SE_script = find_sound_board(world());
}

void work_Script::Start() {
  anotherScript = find_ride_controller(world());
  create_car(object().position().x);
}

void work_Script::GetValue() {
  if (GameControllerScript* ride = anotherScript.get()) speed_densha = ride->Speed_densha();
}

void work_Script::Update() {
  // Unlike the shuttling lanes, this frame's step already uses this frame's speed.
  GetValue();
  fb_02_speed_ac = delta_time() * (speed_densha * fb_02_speed + kOwnSpeed);
  eng::Object* current = find_with_tag(kTag);
  if (!current) return;  // data without a tagged vehicle: nothing to drive
  const eng::Vec3 p = current->position();
  if (p.x < kEdge) {
    current->set_position({p.x + fb_02_speed_ac, p.y, p.z});
  } else if (ikkai == 0) {
    ikkai = 1;
    start_routine(jikansa2());
  }
}

void work_Script::tap_audio() {
  if (!SE_script || car_shitei < 0 || car_shitei >= kTemplateCount) return;
  const Sound sound = kSounds[car_shitei];
  if (sound) (SE_script->*sound)();
}

void work_Script::create_car(float x) {
  car_shitei = random().range(0, static_cast<int>(car.size()));
  if (car_shitei < 0 || static_cast<size_t>(car_shitei) >= car.size() ||
      !car[static_cast<size_t>(car_shitei)])
    return;
  world().instantiate(*car[static_cast<size_t>(car_shitei)], {x, ichi_y_1, ichi_z_1});
}

// The vehicle has left at the right edge: the next one enters at the left edge, facing right as drawn.
eng::Routine work_Script::jikansa2() {
  machijikan = random().range(0, 1);
  co_await eng::wait_seconds(machijikan);
  destroy(find_with_tag(kTag));
  create_car(-kEdge);
  ikkai = 0;
}

REGISTER_BEHAVIOUR(work_Script) {
  c.field("car", &work_Script::car)
      .method("tap_audio", &work_Script::tap_audio)
      .method("GetValue", &work_Script::GetValue)
      .require_min_size("car", work_Script::kTemplateCount)
      .require_tag("car", work_Script::kTag)
      .partner(kRideController)
      .partner(kSoundBoard);
}
