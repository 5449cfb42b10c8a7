/*
 * Holds calls until their game time and frame have come, then runs them in order. Posting stamps
 * each call with a due time, an earliest frame and a sequence number; advance() takes out what is
 * due, sorts it and skips calls whose owner is gone.
 */
#include "engine/services/service_callbacks.h"

#include <algorithm>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Absorbs rounding in added-up times: a call due at 0.30000000000000004 still runs when the clock
// reads 0.3.
constexpr double kDueEpsilon = 1e-9;
}

void ServiceCallbacks::post(ObjectId owner, double delay_seconds, std::function<void()> call) {
  // A negative delay counts as zero. With no delay, a call posted in frame 10 is due at once but
  // waits for frame 11.
  queue_.push_back(Item{world_.time() + std::max(0.0, delay_seconds), world_.frame() + 1, next_seq_++, owner,
                        std::move(call)});
}

void ServiceCallbacks::post(const Behaviour& owner, double delay_seconds, std::function<void()> call) {
  post(owner.object().id(), delay_seconds, std::move(call));
}

void ServiceCallbacks::advance(float /*dt*/) {
  const double now = world_.time() + kDueEpsilon;
  const uint64_t frame = world_.frame();
  std::vector<Item> due;
  std::vector<Item> waiting;
  for (Item& item : queue_) {
    if (item.due <= now && item.min_frame <= frame)
      due.push_back(std::move(item));
    else
      waiting.push_back(std::move(item));
  }
  // The queue is replaced before any call runs, so a call can post or clear without disturbing the
  // loop over due.
  queue_ = std::move(waiting);
  std::sort(due.begin(), due.end(),
            [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });

  // A call may post more (they wait for a later frame) or end the scene (the owners of the rest are gone).
  for (Item& item : due)
    if (world_.get(item.owner)) item.call();
}

void ServiceCallbacks::clear() {
  queue_.clear();
}

}  // namespace eng
