#include "game/traffic/bus_tap.h"

#include <cmath>

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/tween/tweens.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/ride/Audio_Controller.h"

void bus_tap::Awake() {
  SE_script = find_sound_board(world());
}

void bus_tap::Start() {
  if (BusStop) live_stop = &world().instantiate(*BusStop, kStopAt);
  heart_controller = find_heart_ledger(world());
}

void bus_tap::move_x(eng::Object* target, float dx) {
  if (!target) return;
  const eng::Vec3 p = target->position();
  target->set_position({p.x + dx, p.y, p.z});
}

void bus_tap::Update() {
  const float s = speed_densha;
  const float dt = delta_time();
  eng::Object* stop = live_stop.get();
  eng::Object* hito = live_hito.get();
  // From the tap on, the stop and the people keep the per-frame steps of the last driving frame.
  switch (tomaru) {
    case Driving:
      bus_speed = (s - 3) * dt;
      bus_stop_speed = (s + 1.8f) * dt;
      bus_hito_speed = (s + 1.8f) * dt;
      move_x(&object(), bus_speed);
      bus = object().position().x;
      if (bus < -kEdge) bus_des();
      break;
    case Approaching:
      move_x(&object(), bus_speed);
      move_x(stop, bus_stop_speed);
      move_x(hito, bus_hito_speed);
      if (stop) bus_stop = stop->position().x;
      bus = object().position().x;
      bus_ichi = std::floor(bus);
      stop_ichi = std::floor(bus_stop);
      // The bus halts one unit right of its stop. Both floors can change in one frame, and a bus tapped left
      // of its stop starts past that point: so it halts as soon as it has reached or passed it.
      if (bus_ichi <= stop_ichi + 1) arrive();
      break;
    case AtStop:
      move_x(&object(), bus_stop_speed);  // keeps beside the stop
      move_x(stop, bus_stop_speed);
      move_x(hito, bus_hito_speed);
      break;
    case Leaving:
      bus_speed = (s - 5) * dt;
      move_x(&object(), bus_speed);
      move_x(stop, bus_stop_speed);
      bus = object().position().x;
      if (bus < -kEdge) bus_des();
      break;
  }
}

// The people board: each fades out after half a second; the bus leaves two seconds after halting.
void bus_tap::arrive() {
  tomaru = AtStop;
  if (eng::Object* hito = live_hito.get()) {
    eng::Tweens& tweens = world().system<eng::Tweens>();
    for (eng::Object* person : hito->children())
      if (person->sprite()) tweens.fade(*person, 0, 1).delay(0.5f);
  }
  start_routine(jikansa_bus());
}

eng::Routine bus_tap::jikansa_bus() {
  co_await eng::wait_seconds(kBoardingSeconds);
  tomaru = Leaving;
}

void bus_tap::bus_des() {
  destroy(live_stop.get());
  destroy(live_hito.get());
  tomaru = Driving;
  ikkai = 0;
  destroy(&object());
}

void bus_tap::onClickAct() {
  if (ikkai != 0) return;
  if (SE_script) SE_script->pinpon_se();
  // The sign goes a second later even if the bus has gone by then.
  if (BusStopBtn) destroy(&world().instantiate(*BusStopBtn, kSignAt), kSignSeconds);
  if (BusHito) live_hito = &world().instantiate(*BusHito, kPeopleAt);
  tomaru = Approaching;
  ikkai = 1;
  int chances = 0;  // one chance per bus: the tap lock never opens again
  heart_chance(*this, chances, kHeartOdds, heart_get, {0, 0.5f, 0}, heart_controller);
}

void bus_tap::CallFunction() {
  if (heart_controller) heart_controller->AddHeartTap();
}

REGISTER_BEHAVIOUR(bus_tap) {
  c.field("heart_get", &bus_tap::heart_get)
      .field("BusStop", &bus_tap::BusStop)
      .field("BusHito", &bus_tap::BusHito)
      .field("BusStopBtn", &bus_tap::BusStopBtn)
      .method("onClickAct", &bus_tap::onClickAct)
      .method("CallFunction", &bus_tap::CallFunction)
      .require_object("heart_get")
      .require_object("BusStop")
      .require_object("BusHito")
      .require_object("BusStopBtn")
      .require_tag("BusStop", "busStop")
      .require_tag("BusHito", "bus_hito")
      .require_tag("BusStopBtn", "tomari")
      .partner(kSoundBoard)
      .partner(kHeartLedger);
}
