#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace eng {
struct Prefab;
}

// The bus schedule: a bus drives in at once, the next three minutes later, then one every two minutes. Each
// bus brings its own stop (bus_tap); the spawner only creates the buses.
class bus_Script : public eng::Behaviour {
 public:
  static constexpr float kFirstX = 23;  // the first bus starts just off the right edge
  static constexpr float kLaterX = 32;  // the later ones further out
  static constexpr double kFirstPause = 60;
  static constexpr double kPeriod = 120;

  // Editor field: the bus templates.
  std::vector<const eng::Prefab*> car;

  void Start() override;

 private:
  eng::Routine jikansa();
  eng::Routine SpawnHokousha();
  void create_bus(float x);

  int car_shitei = 0;
  float ichi_y_0 = -2.7f;
  float ichi_z_0 = 7;
};
