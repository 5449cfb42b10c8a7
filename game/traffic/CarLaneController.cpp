#include "game/traffic/CarLaneController.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"

using eng::Vec3;

CarLaneController::CarLaneController(const CarLane& lane)
    : lane_(lane), ichi_y_0(lane.far_y), ichi_z_0(lane.far_z), ichi_y_1(lane.near_y), ichi_z_1(lane.near_z) {}

void CarLaneController::Start() {
  anotherScript = find_ride_controller(world());
  const float x = lane_.first_x ? *lane_.first_x : object().position().x;
  create_car({x, ichi_y_1, ichi_z_1});
  migi_idou = 0;
}

void CarLaneController::GetValue() {
  if (GameControllerScript* ride = anotherScript.get()) speed_densha = ride->Speed_densha();
}

void CarLaneController::move_x(eng::Object& target, float dx) {
  const Vec3 p = target.position();
  target.set_position({p.x + dx, p.y, p.z});
}

void CarLaneController::Update() {
  // The steps use the speed copied in the previous frame: the cars follow a change of speed one frame later.
  const float dt = delta_time();
  fb_02_speed_ac = dt * (speed_densha * fb_02_speed - lane_.speed_left);
  fb_02_speed_ac_2 = dt * (speed_densha * fb_02_speed + lane_.speed_right);
  eng::Object* current = find_with_tag(lane_.tag);
  GetValue();
  if (!current) return;  // data without a tagged car: nothing to drive
  const float x = current->position().x;

  if (migi_idou == 1) {
    // A far-lane car is only checked against the right edge, whatever moved it.
    if (x < lane_.edge) {
      move_x(*current, fb_02_speed_ac_2);
    } else if (ikkai == 0) {
      ikkai = 1;
      start_routine(jikansa2());
    }
    return;
  }

  if (x > -lane_.edge) {
    move_x(*current, fb_02_speed_ac);
  } else if (ikkai == 0) {
    ikkai = 1;
    start_routine(jikansa1());
  }
  if (x > lane_.edge) {
    // The train has overtaken the car: it comes back at once, still in the near lane.
    destroy(current);
    create_car({lane_.reentry_x, ichi_y_1, ichi_z_1});
  }
}

eng::Object* CarLaneController::create_car(const Vec3& at) {
  car_shitei = random().range(0, static_cast<int>(car.size()));
  if (car_shitei < 0 || static_cast<size_t>(car_shitei) >= car.size() ||
      !car[static_cast<size_t>(car_shitei)])
    return nullptr;
  return &world().instantiate(*car[static_cast<size_t>(car_shitei)], at);
}

// The near-lane car has left at the left edge: a mirrored car enters the far lane there.
eng::Routine CarLaneController::jikansa1() {
  machijikan = random().range(0, 1);
  co_await eng::wait_seconds(machijikan);
  destroy(find_with_tag(lane_.tag));
  if (eng::Object* next = create_car({-lane_.edge, ichi_y_0, ichi_z_0})) {
    Vec3 s = next->local_scale();
    s.x = -s.x;
    next->set_local_scale(s);
  }
  migi_idou = 1;
  ikkai = 0;
}

// The far-lane car has left at the right edge: a car enters the near lane there.
eng::Routine CarLaneController::jikansa2() {
  machijikan = random().range(0, 1);
  co_await eng::wait_seconds(machijikan);
  destroy(find_with_tag(lane_.tag));
  create_car({lane_.edge, ichi_y_1, ichi_z_1});
  migi_idou = 0;
  ikkai = 0;
}
