/*
 * Turns the train's speed into drifted distance and spends it, gap by gap, on new pieces. Once the
 * next gap is reached, Update takes it off, draws the following one and calls bring_in. The
 * remainder in drifted_ shifts the new piece, so the subtraction has to come first.
 */
#include "game/items/RoadsideSpawner.h"

#include <algorithm>

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/ride/GameControllerScript.h"

void RoadsideSpawner::Start() {
  anotherScript = find_ride_controller(world());
  next_gap_ = first_gap;
}

void RoadsideSpawner::Update() {
  GameControllerScript* ride = anotherScript.get();
  if (!ride || kinds.empty()) return;
  drifted_ += ride->Speed_densha() * kDriftFactor * delta_time();
  // One a frame at most: a gap is always far more than a frame's drift.
  if (drifted_ < next_gap_) return;
  drifted_ -= next_gap_;
  const float shortest = std::max(gap_min, kShortestGap);
  // A gap_max below the shortest gap is raised to it, so the range never runs backwards.
  next_gap_ = random().range(shortest, std::max(shortest, gap_max));
  bring_in();
}

void RoadsideSpawner::bring_in() {
  const int count = static_cast<int>(kinds.size());
  int pick = random().range(0, count);
  // A repeat moves on by 1 to count - 1 places, so it cannot land on itself: with 3 kinds and pick
  // 2, a draw of 0 gives 0 and a draw of 1 gives 1.
  if (pick == last_kind_ && count > 1) pick = (pick + 1 + random().range(0, count - 1)) % count;
  last_kind_ = pick;
  const eng::Prefab* kind = kinds[static_cast<size_t>(pick)];
  if (!kind) return;
  eng::Object& piece = world().instantiate_under(*kind, &object(), true);
  const float left_edge = -world().input().view_width() / 2;
  // Whatever the frame's drift already carried past the entry is kept, so the spacing stays even.
  const float x = std::min(entry_x, left_edge - kEdgeMargin) + drifted_;
  eng::Vec3 p = piece.position();
  p.x = x;
  piece.set_position(p);
  ++spawned_;
}

REGISTER_BEHAVIOUR(RoadsideSpawner) {
  c.field("kinds", &RoadsideSpawner::kinds)
      .field("gap_min", &RoadsideSpawner::gap_min)
      .field("gap_max", &RoadsideSpawner::gap_max)
      .field("first_gap", &RoadsideSpawner::first_gap)
      .field("entry_x", &RoadsideSpawner::entry_x)
      .require_min_size("kinds", 1)
      .partner(kRideController);
}
