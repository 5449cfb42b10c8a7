/*
 * Moves the car every frame and makes it hop on a tap.
 */
#include "game/machines/PassingCar.h"

void PassingCar::Update() {
  const float p = object().position().x;
  object().translate_local({-design_.step, 0, 0});
  if (p < kLeaveX) leave();
}

void PassingCar::leave() {
  destroy(&object());
}

void PassingCar::onClickAct() {
  honk();
  object().set_position(object().position() + eng::Vec3{0, 0.3f, 0});
  start_routine(jikansa());
}

eng::Routine PassingCar::jikansa() {
  co_await eng::wait_seconds(0.05);
  // Subtracts the lift instead of restoring a saved position, because the car has driven on
  // meanwhile.
  object().set_position(object().position() - eng::Vec3{0, 0.3f, 0});
}
