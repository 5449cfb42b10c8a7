#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "game/common/partners.h"

namespace eng {
struct Prefab;
}

// Keeps the roadside lived-in for the whole ride: brings in a piece from `kinds` at the left edge whenever
// the landscape has drifted on by the next gap, a seeded draw from `gap_min` to `gap_max` world units (never
// the same kind twice in a row). The pieces come in under the spawner's own object, at the template's own
// height and depth, and carry their drift and removal themselves (BgCangeScript, itemscript).
//
// The rhythm follows the drift, not the clock: with the train at rest nothing comes and nothing goes, and at
// any speed the pieces keep their spacing, so at most (removal x - entry x) / gap_min of them are out at
// once. The first comes once the landscape has drifted `first_gap`: the pieces the scene places itself go
// first.
class RoadsideSpawner : public eng::Behaviour {
 public:
  static constexpr float kDriftFactor = 1.6f;  // the road's pace, as the drifting pieces move
  static constexpr float kEdgeMargin = 1.5f;   // how far beyond the left edge a piece comes in
  static constexpr float kShortestGap = 1;     // whatever the data says: the bound needs a gap

  // Editor fields.
  std::vector<const eng::Prefab*> kinds;
  float gap_min = 5;
  float gap_max = 10;
  float first_gap = 0;
  float entry_x = -13;  // the entry, or further left when the screen shows more

  void Start() override;
  void Update() override;

  int spawned() const { return spawned_; }

 private:
  void bring_in();

  eng::WeakBehaviour<GameControllerScript> anotherScript;
  float drifted_ = 0;
  float next_gap_ = 0;
  int last_kind_ = -1;
  int spawned_ = 0;
};
