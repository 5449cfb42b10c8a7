#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace eng {
struct Prefab;
}

// The taxi service on "TaxiObject": it sends a hailing pedestrian along the road now and then (from this
// object's x, at 30 s, 210 s, 330 s, 450 s, ...), and brings a taxi in from the right when one is hailed.
class Taxi_Script : public eng::Behaviour {
 public:
  static constexpr float kTaxiX = 23;
  static constexpr double kFirstWait = 30;
  static constexpr double kSecondWait = 60;
  static constexpr double kPeriod = 120;

  // Editor fields.
  std::vector<const eng::Prefab*> car;       // the taxis, tagged "Taxi"
  std::vector<const eng::Prefab*> hokousha;  // the hailing pedestrians

  void Start() override;

  // Creates one taxi just off the right edge; null when the list has no taxi to give.
  eng::Object* Taxi_start();

 private:
  eng::Routine jikansa();
  eng::Routine SpawnHokousha();
  void create_hokousha();

  int car_shitei = 0;
  float ichi_y_0 = -2.7f, ichi_z_0 = 6;  // taxis
  float ichi_y_1 = -3, ichi_z_1 = 5;     // pedestrians
};
