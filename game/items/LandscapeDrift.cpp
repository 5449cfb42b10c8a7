/*
 * Copies the train speed anew each frame before moving, so a change of speed shows at once.
 */
#include "game/items/LandscapeDrift.h"

void LandscapeDrift::Start() {
  anotherScript = find_ride_controller(world());
  GetValue();
}

void LandscapeDrift::GetValue() {
  if (GameControllerScript* ride = anotherScript.get()) speed_densha = ride->Speed_densha();
}

void LandscapeDrift::Update() {
  GetValue();
  // A train speed of 5 gives 8 units per second.
  fb01speed_ac = speed_densha * fb01_speed;
  eng::Vec3 p = object().position();
  p.x += fb01speed_ac * delta_time();
  object().set_position(p);
  if (p.x > removal_x_) destroy(&object());
}
