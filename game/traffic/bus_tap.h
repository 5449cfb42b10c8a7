#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;
class heart_controller_Script;
namespace eng {
struct Prefab;
}

// A bus and its stop. The stop waits near the left edge while the bus drives left; a tap rings the bell,
// lights the stop-request sign for a second and brings people to the stop, and bus and stop close in. At
// the stop the people fade out (they board), and two seconds later the bus drives off faster. A bus that
// leaves the screen takes its stop (and people) with it. One tap per bus, with a 1-in-10 heart chance. The
// speeds are fixed, not linked to the train.
class bus_tap : public eng::Behaviour {
 public:
  enum State { Driving = 0, Approaching = 1, AtStop = 2, Leaving = 3 };
  static constexpr int kHeartOdds = 10;
  static constexpr float kEdge = 32;  // gone beyond -kEdge
  static constexpr eng::Vec3 kStopAt{-21.3f, -2.99f, 5};
  static constexpr eng::Vec3 kPeopleAt{-21, -2.99f, 5};
  static constexpr eng::Vec3 kSignAt{0, 0, 5};
  static constexpr double kSignSeconds = 1;
  static constexpr double kBoardingSeconds = 2;

  // Editor fields.
  const eng::Prefab* heart_get = nullptr;
  const eng::Prefab* BusStop = nullptr;     // tagged "busStop"
  const eng::Prefab* BusHito = nullptr;     // tagged "bus_hito": one child sprite per waiting person
  const eng::Prefab* BusStopBtn = nullptr;  // tagged "tomari"

  void Awake() override;
  void Start() override;
  void Update() override;

  void onClickAct();
  // Animation hook: one heart for the ledger.
  void CallFunction();

  int state() const { return tomaru; }
  eng::Object* stop() const { return live_stop.get(); }
  eng::Object* people() const { return live_hito.get(); }

 private:
  static void move_x(eng::Object* target, float dx);
  void arrive();
  eng::Routine jikansa_bus();
  // Ends the bus with its own stop and people.
  void bus_des();

  heart_controller_Script* heart_controller = nullptr;
  int tomaru = Driving;
  // This bus's own stop and people: a bus never moves or removes another bus's.
  eng::WeakRef live_stop;
  eng::WeakRef live_hito;
  float bus = 0;
  float bus_stop = kStopAt.x;
  float bus_ichi = 0;
  float stop_ichi = 0;
  float speed_densha = 1;
  float bus_speed = 0;
  float bus_stop_speed = 0;
  float bus_hito_speed = 0;
  int ikkai = 0;
  Audio_Controller* SE_script = nullptr;
};
