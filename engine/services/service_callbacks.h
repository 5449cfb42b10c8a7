#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/world_system.h"

namespace eng {

class Behaviour;
class World;

// The main-thread queue through which the ads and consent services call back: a call posted now runs in a
// later frame (never inside the call that posted it), once its delay of game time has passed, and only while
// its owner's object is live. Calls run in the order they fall due, ties in the order they were posted. A
// scene change drops them all.
class ServiceCallbacks final : public WorldSystem {
 public:
  // Low: right after the timed calls, before the other per-frame facilities such as tweens.
  static constexpr int kStage = -100;

  explicit ServiceCallbacks(World& world) : world_(world) {}

  int stage() const override { return kStage; }
  void advance(float dt) override;
  void clear() override;

  void post(ObjectId owner, double delay_seconds, std::function<void()> call);
  void post(const Behaviour& owner, double delay_seconds, std::function<void()> call);
  size_t pending() const { return queue_.size(); }

 private:
  struct Item {
    double due;
    uint64_t min_frame;
    uint64_t seq;
    ObjectId owner;
    std::function<void()> call;
  };

  World& world_;
  std::vector<Item> queue_;
  uint64_t next_seq_ = 0;
};

}  // namespace eng
