#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace eng {
struct Prefab;
}

// Brings the signalled pedestrian crossing into the ride at this object's x: first after two minutes, then
// every four minutes (120 s, 360 s, 600 s, ...), between the buses and the hailing pedestrians. The
// crossing's objects are found by their tags, so a turn is skipped while the last crossing is still there:
// never two at once. Each crossing removes itself when its pedestrian has crossed.
class crossing_Script : public eng::Behaviour {
 public:
  static constexpr double kFirstWait = 120;
  static constexpr double kPeriod = 240;

  // Editor field: the crossings, each with its root tagged "shingo_t" (what the pedestrian removes).
  std::vector<const eng::Prefab*> crossing;

  void Start() override;

  eng::Object* current_crossing() const { return current.get(); }

 private:
  eng::Routine jikansa();

  int crossing_shitei = 0;
  eng::WeakRef current;
};
