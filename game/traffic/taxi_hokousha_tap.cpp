#include "game/traffic/taxi_hokousha_tap.h"

#include <cmath>

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/common/partners.h"
#include "game/ride/Audio_Controller.h"
#include "game/traffic/Taxi_Script.h"

void taxi_hokousha_tap::Awake() {
  SE_script = find_sound_board(world());
}

void taxi_hokousha_tap::Start() {
  TaxiObject = find_taxi_object(world());
}

void taxi_hokousha_tap::move_x(eng::Object* target, float dx) {
  if (!target) return;
  const eng::Vec3 p = target->position();
  target->set_position({p.x + dx, p.y, p.z});
}

void taxi_hokousha_tap::Update() {
  const float s = speed_densha;
  const float dt = delta_time();
  move_x(&object(), (s + 1.8f) * dt);  // the pedestrian walks right in every state
  hokousha_position = object().position().x;
  eng::Object* car = taxi.get();
  if (tomaru == Walking || !car) {
    // Untapped, or no taxi came (or it has gone): the pedestrian walks off the right edge.
    if (hokousha_position > kEdge) Taxi_destroy();
    return;
  }
  switch (tomaru) {
    case Approaching:
      taxi_speed = (s - 12) * dt;
      move_x(car, taxi_speed);
      taxi_position = car->position().x;
      hokousha_ichi = std::floor(hokousha_position);
      taxi_ichi = std::floor(taxi_position);
      // The taxi stops one unit left of the pedestrian. Both floors can change in one frame, and a
      // pedestrian right of the arriving taxi is already past that point: it stops once reached or passed.
      if (hokousha_ichi >= taxi_ichi + 1) stop_taxi();
      break;
    case Stopped:
      taxi_speed = (s + 1.8f) * dt;  // keeps beside the pedestrian
      move_x(car, taxi_speed);
      break;
    case Leaving:
      taxi_speed = (s - 10) * dt;
      move_x(car, taxi_speed);
      taxi_position = car->position().x;
      taxi_ichi = std::floor(taxi_position);
      if (taxi_ichi < -kEdge) Taxi_destroy();
      break;
    default:
      break;
  }
}

// The pedestrian gets in: fades out after half a second; the taxi leaves a second after stopping.
void taxi_hokousha_tap::stop_taxi() {
  tomaru = Stopped;
  eng::Tweens& tweens = world().system<eng::Tweens>();
  tweens.sequence().interval(0.5f).append(tweens.fade(object(), 0, 0.5f));
  start_routine(jikansa());
}

eng::Routine taxi_hokousha_tap::jikansa() {
  co_await eng::wait_seconds(kBoardingSeconds);
  tomaru = Leaving;
}

void taxi_hokousha_tap::Taxi_destroy() {
  tomaru = Walking;
  ikkai = 0;
  destroy(taxi.get());
  destroy(&object());
}

void taxi_hokousha_tap::onClickAct() {
  if (ikkai != 0) return;
  if (Taxi_Script* service = TaxiObject.get()) taxi = service->Taxi_start();
  if (SE_script) SE_script->pinpon_se();
  if (TaxiStopBtn) {
    canvas = find_canvas(world());
    world().instantiate_under(*TaxiStopBtn, canvas.get(), true);
  }
  tomaru = Approaching;
  ikkai = 1;
}

void taxi_hokousha_tap::CallFunction_00() {
  if (Taxi_Script* service = TaxiObject.get()) service->Taxi_start();
}

REGISTER_BEHAVIOUR(taxi_hokousha_tap) {
  using T = taxi_hokousha_tap;
  c.field("TaxiStopBtn", &T::TaxiStopBtn)
      .method("onClickAct", &T::onClickAct)
      .method("CallFunction_00", &T::CallFunction_00)
      .method("Taxi_destroy", &T::Taxi_destroy)
      .require_object("TaxiStopBtn")
      .partner(kTaxiObject)
      .partner(kSoundBoard)
      .partner(kCanvas);
}
