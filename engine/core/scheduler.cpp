/*
 * Keeps timed work in one heap sorted by due time, then by order of adding: coroutine waits,
 * method calls and object removals. Starting a routine runs it straight away, and each wait it
 * reaches puts its handle into the heap under the owner held in running_. run_due first moves the
 * due items into batch_ and then runs them from there, so work added meanwhile lands in the heap.
 * Cancelling only marks an item; run_due frees a marked routine once its time comes.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Absorbs rounding in summed times: ten steps of 0.1 add up to 0.9999999999999999, which would
// otherwise miss a due time of 1.0 by a frame.
constexpr double kTimeEpsilon = 1e-9;
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
  handle.promise().scheduler->resume_after(handle, seconds);
}

Scheduler::~Scheduler() {
  clear();
}

void Scheduler::push(Item item) {
  // Replaces the 0 that callers pass; among equal due times the lower number runs first.
  item.seq = next_seq_++;
  queue_.push_back(item);
  std::push_heap(queue_.begin(), queue_.end(), Later{});
}

RoutineId Scheduler::start(Behaviour& owner, Routine routine) {
  Routine::Handle handle = routine.release();
  // 0 never names a real routine, since ids count from 1.
  if (!handle) return 0;
  const RoutineId id = next_routine_++;
  // Must be set before the first resume: the routine may wait at once, and await_suspend reads the
  // scheduler from the promise.
  handle.promise().scheduler = this;
  handle.promise().id = id;
  resume(handle, owner.object().id(), &owner);
  return id;
}

void Scheduler::resume(std::coroutine_handle<> handle, ObjectId owner, Behaviour* behaviour) {
  // A routine can start another while it runs, so the outer owner is put back afterwards for the
  // outer routine's next wait.
  const Running saved = running_;
  running_ = {owner, behaviour};
  handle.resume();
  running_ = saved;
  // A finished coroutine stays suspended at its end, so its frame has to be freed here.
  if (handle.done()) handle.destroy();
}

void Scheduler::resume_after(Routine::Handle handle, double seconds) {
  // The frame limit makes even a wait of 0 last until the next frame: one made in frame 10 resumes
  // in frame 11 at the earliest.
  push(Item{clock_.time() + std::max(0.0, seconds), 0, clock_.frame() + 1, Kind::Resume, running_.owner,
            running_.behaviour, handle, handle.promise().id, nullptr, 0, false});
}

void Scheduler::invoke(Behaviour& owner, const MethodInfo& method, double delay, double period) {
  push(Item{clock_.time() + std::max(0.0, delay),
            0,
            clock_.frame() + 1,
            Kind::Invoke,
            owner.object().id(),
            &owner,
            {},
            0,
            &method,
            period,
            false});
}

void Scheduler::destroy_later(ObjectId target, double delay) {
  push(Item{clock_.time() + std::max(0.0, delay),
            0,
            clock_.frame() + 1,
            Kind::Destroy,
            target,
            nullptr,
            {},
            0,
            nullptr,
            0,
            false});
}

template <class Match>
void Scheduler::cancel_where(Match match) {
  // Marking leaves the heap order intact, where erasing would break it.
  for (auto& item : queue_)
    if (match(item)) item.cancelled = true;
  for (auto& item : batch_)
    if (match(item)) item.cancelled = true;
}

void Scheduler::stop_routine(Behaviour& owner, RoutineId id) {
  cancel_where(
      [&](const Item& i) { return i.kind == Kind::Resume && i.behaviour == &owner && i.routine == id; });
}

void Scheduler::stop_routines(Behaviour& owner) {
  cancel_where([&](const Item& i) { return i.kind == Kind::Resume && i.behaviour == &owner; });
}

void Scheduler::cancel_invokes(Behaviour& owner, const MethodInfo* method) {
  cancel_where([&](const Item& i) {
    return i.kind == Kind::Invoke && i.behaviour == &owner && (!method || i.method == method);
  });
}

bool Scheduler::is_invoking(const Behaviour& owner, const MethodInfo* method) const {
  for (const auto& item : queue_)
    if (!item.cancelled && item.kind == Kind::Invoke && item.behaviour == &owner &&
        (!method || item.method == method))
      return true;
  return false;
}

void Scheduler::postpone(ObjectId root, double seconds) {
  if (seconds <= 0) return;
  auto under_root = [&](ObjectId id) {
    // An owner that no longer exists gives null, so its items stay where they are.
    for (const Object* o = world_.get(id); o; o = o->parent())
      if (o->id() == root) return true;
    return false;
  };
  bool moved = false;
  for (auto& item : queue_) {
    if (item.cancelled || !under_root(item.owner)) continue;
    item.due += seconds;
    moved = true;
  }
  // Changed due times break the heap order, so it is rebuilt once after the loop.
  if (moved) std::make_heap(queue_.begin(), queue_.end(), Later{});
}

void Scheduler::discard(Item& item) {
  if (item.kind == Kind::Resume && item.handle) item.handle.destroy();
  item.handle = {};
}

void Scheduler::run_due() {
  const double now = clock_.time() + kTimeEpsilon;
  const uint64_t frame = clock_.frame();
  batch_.clear();
  std::vector<Item> held;  // due by time but added during this frame: they wait for the next one
  while (!queue_.empty() && queue_.front().due <= now) {
    std::pop_heap(queue_.begin(), queue_.end(), Later{});
    Item item = queue_.back();
    queue_.pop_back();
    if (item.min_frame > frame)
      held.push_back(item);
    else
      batch_.push_back(item);
  }
  // Put back without push, so that they keep their seq and their place among equal due times.
  for (auto& item : held) {
    queue_.push_back(item);
    std::push_heap(queue_.begin(), queue_.end(), Later{});
  }

  // Items of the batch may be cancelled by earlier items of the same batch: the cancel calls mark batch_ too.
  for (size_t i = 0; i < batch_.size(); ++i) {
    Item item = batch_[i];
    Object* owner = world_.get(item.owner);
    if (item.kind == Kind::Destroy) {
      if (owner) world_.destroy(owner);
      continue;
    }
    if (item.cancelled || !owner) {
      discard(item);
      continue;
    }
    if (item.kind == Kind::Resume) {
      // A routine ends when its object is hidden, as it does when the object goes.
      if (!owner->shown()) {
        discard(item);
        continue;
      }
      resume(item.handle, item.owner, item.behaviour);
      continue;
    }
    // A delayed or repeating call runs on a hidden object too: only cancelling or removal ends it.
    item.method->call(*item.behaviour, FieldValue{});
    // Reads the mark from batch_, not from the copy, because the call may have cancelled itself;
    // it may also have removed its owner.
    if (item.period > 0 && !batch_[i].cancelled && world_.get(item.owner)) {
      Item again = item;
      // Counts from the due time, not from now, so lateness does not add up: due 2.0 with period
      // 0.5, run at 2.1, comes next at 2.5.
      again.due = item.due + item.period;
      again.min_frame = frame + 1;
      push(again);
    }
  }
  batch_.clear();
}

void Scheduler::clear() {
  for (auto& item : queue_) discard(item);
  queue_.clear();
  // These are only marked, since one of them may be the routine running right now; the loop in
  // run_due discards those still to come.
  for (size_t i = 0; i < batch_.size(); ++i)
    if (batch_[i].kind == Kind::Resume) batch_[i].cancelled = true;
}

}  // namespace eng
