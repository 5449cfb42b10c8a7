#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class Scheduler;

using RoutineId = uint64_t;

// A timed routine: a coroutine member of a behaviour, started with Behaviour::start_routine.
//   eng::Routine jikansa() { co_await eng::wait_seconds(7); ... }
// It runs at once up to its first wait and ends with its object.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    RoutineId id = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// co_await wait_seconds(t): resume in the first later frame at which t seconds of game time have passed.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};
inline WaitSeconds wait_seconds(double seconds) {
  return WaitSeconds{seconds};
}
// co_await next_frame(): resume in the next frame.
inline WaitSeconds next_frame() {
  return WaitSeconds{0};
}

}  // namespace eng
