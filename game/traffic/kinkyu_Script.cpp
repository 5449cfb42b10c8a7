#include "game/traffic/kinkyu_Script.h"

#include "game/common/partners.h"
#include "game/ride/Audio_Controller.h"

namespace {
using A = Audio_Controller;
}  // namespace

const CarLane kinkyu_Script::kLane{
    .tag = "kinkyu",
    .template_count = kSirenCount,
    .speed_left = 7,
    .speed_right = 7,
    .edge = 23,
    .reentry_x = -22,
    .first_x = std::nullopt,
    .far_y = -1.2f,
    .far_z = 19,
    .near_y = -2.6f,
    .near_z = 8,
};

const kinkyu_Script::Sound kinkyu_Script::kSirens[kSirenCount] = {
    &A::siren2_se,          // 0 ambulance
    &A::siren1_se,          // 1 fire engine
    &A::patcar_se,          // 2 police car
    &A::siren2_se,          // 3 doctor car
    &A::patcar_se,          // 4 police motorbike
    &A::patcar_america_se,  // 5 American police car
    &A::patcar_se,          // 6 police van
    &A::patcar_se,          // 7 police 4x4
    &A::track_se,           // 8 rescue truck
    &A::patcar_se,          // 9 mini police car
};

void kinkyu_Script::Awake() {
  SE_script = find_sound_board(world());
}

void kinkyu_Script::tap_audio() {
  const int index = current_template();
  if (!SE_script || index < 0 || index >= kSirenCount) return;
  (SE_script->*kSirens[index])();
}

void kinkyu_Script::compute_steps(float dt, float s) {
  fb_02_speed_ac_3 = dt * (s * 1.8f - kRushSpeed);
  fb_02_speed_ac_4 = dt * (s * 1.8f + kRushSpeed);
}

float kinkyu_Script::near_step() const {
  return tap_kinkyu == 1 ? fb_02_speed_ac_3 : CarLaneController::near_step();
}

float kinkyu_Script::far_step() const {
  return tap_kinkyu == 1 ? fb_02_speed_ac_4 : CarLaneController::far_step();
}

// The rush ends with the vehicle: the next one drives at the normal pace.
void kinkyu_Script::on_edge() {
  tap_kinkyu = 0;
}

REGISTER_BEHAVIOUR(kinkyu_Script) {
  CarLaneController::describe(c, kinkyu_Script::kLane);
  c.method("tap_audio", &kinkyu_Script::tap_audio).partner(kSoundBoard);
}
