#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/routine.h"

namespace eng {

class Behaviour;
class Clock;
class World;
struct MethodInfo;

// Timed routines, delayed calls, repeating calls and delayed destruction, in the order they become due.
class Scheduler {
 public:
  Scheduler(World& world, const Clock& clock) : world_(world), clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineId start(Behaviour& owner, Routine routine);
  void invoke(Behaviour& owner, const MethodInfo& method, double delay, double period);
  void destroy_later(ObjectId target, double delay);

  void stop_routine(Behaviour& owner, RoutineId id);
  void stop_routines(Behaviour& owner);
  void cancel_invokes(Behaviour& owner, const MethodInfo* method);  // null: every method
  bool is_invoking(const Behaviour& owner, const MethodInfo* method) const;
  // Moves every pending wait, delayed call and delayed destruction of an object and of everything under it
  // `seconds` later: called once a frame while the object is held, its timers stand still.
  void postpone(ObjectId root, double seconds);

  // Runs everything due by now (step 4 of a frame). Items added while it runs wait for a later frame.
  void run_due();
  // Ends every routine and call (scene change).
  void clear();
  size_t pending() const { return queue_.size(); }

  // Used by WaitSeconds.
  void resume_after(Routine::Handle handle, double seconds);

 private:
  enum class Kind { Resume, Invoke, Destroy };
  struct Item {
    double due;
    uint64_t seq;
    uint64_t min_frame;
    Kind kind;
    ObjectId owner;
    Behaviour* behaviour;
    std::coroutine_handle<> handle;
    RoutineId routine;
    const MethodInfo* method;
    double period;
    bool cancelled;
  };
  struct Later {
    bool operator()(const Item& a, const Item& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  struct Running {
    ObjectId owner;
    Behaviour* behaviour;
  };

  void push(Item item);
  template <class Match>
  void cancel_where(Match match);
  void resume(std::coroutine_handle<> handle, ObjectId owner, Behaviour* behaviour);
  static void discard(Item& item);

  World& world_;
  const Clock& clock_;
  std::vector<Item> queue_;  // a binary heap ordered by Later
  std::vector<Item> batch_;
  uint64_t next_seq_ = 0;
  RoutineId next_routine_ = 1;
  // The routine being resumed, so that its next wait knows its owner.
  Running running_{};
};

}  // namespace eng
