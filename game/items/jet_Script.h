#pragma once

#include "engine/core/behaviour.h"

namespace eng {
struct Prefab;
}

// The jet spawner: every 50 to 119 s (a whole number of seconds, drawn anew each time) a jet sets off from
// the spawner's own position. Each creation starts the next wait, so two jets are never due at once. The
// jet flies by itself and goes once it has left the screen (jet_fly_Script).
class jet_Script : public eng::Behaviour {
 public:
  static constexpr int kWaitFrom = 50;  // seconds, from 50 up to 119
  static constexpr int kWaitTo = 120;

  // Editor field: the jet, carrying jet_fly_Script.
  const eng::Prefab* jet = nullptr;

  void Start() override;
  void Update() override;

  int wait_seconds() const { return machijikan; }

 private:
  eng::Routine jikansa1();

  int machijikan = 0;
  int ikkai = 2;  // 0 when a jet is due
};
