/*
 * Checks the order in which a job pool runs its work, and how waiting, deadlines and stopping end.
 * With no workers the thread inside help_until runs the jobs itself, so the order is exact; with
 * workers both sides share the queue. The later tests hold a worker inside a gated job, so the
 * pool is known to be busy when the deadline passes or stop() is called.
 */
#include "engine/backend/sdl/job_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {
namespace {

TEST(JobPool, TheWaitingThreadRunsJobsBestPriorityFirstThenInTurn) {
  JobPool pool(0);
  // Needs no lock: with zero workers, jobs run only on this thread.
  std::vector<std::string> ran;
  auto job = [&](std::string name) { return [&ran, name] { ran.push_back(name); }; };
  pool.submit(job("c3"), 3);
  pool.submit(job("a1"), 1);
  const uint64_t moved = pool.submit(job("d4"), 4);
  pool.submit(job("b1"), 1);
  const uint64_t dropped = pool.submit(job("e2"), 2);
  pool.submit(job("f2"), 2);
  // d4 goes from 4 to 0 and so passes a1; with e2 cancelled, a limit of 1 leaves f2 and c3
  // waiting.
  EXPECT_TRUE(pool.set_priority(moved, 0));
  EXPECT_TRUE(pool.cancel(dropped));
  EXPECT_FALSE(pool.cancel(dropped));

  // Only jobs up to the given priority: then nothing can change the answer and it returns.
  EXPECT_FALSE(pool.help_until([] { return false; }, 1, std::nullopt));
  EXPECT_EQ(ran, (std::vector<std::string>{"d4", "a1", "b1"}));
  EXPECT_EQ(pool.waiting(), 2u);
  EXPECT_TRUE(pool.help_until([&] { return ran.size() == 5; }, INT_MAX, std::nullopt));
  EXPECT_EQ(ran, (std::vector<std::string>{"d4", "a1", "b1", "f2", "c3"}));
  EXPECT_FALSE(pool.set_priority(moved, 1));  // done
}

TEST(JobPool, WorkersRunJobsAndTheWaiterHelps) {
  JobPool pool(3);
  EXPECT_EQ(pool.workers(), 3);
  std::atomic<int> count{0};
  // Priorities 0 to 4, so the waiter needs the INT_MAX limit to help with them all.
  for (int i = 0; i < 200; ++i) pool.submit([&] { ++count; }, i % 5);
  EXPECT_TRUE(pool.help_until([&] { return count == 200; }, INT_MAX, std::nullopt));
  EXPECT_EQ(count, 200);
}

// A job that runs until released.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  // Both guarded by m and never reset, so a gate serves once.
  bool open = false, entered = false;
  void pass() {
    std::unique_lock lock(m);
    entered = true;
    cv.notify_all();
    cv.wait(lock, [&] { return open; });
  }
  void wait_entered() {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return entered; });
  }
  void release() {
    std::lock_guard lock(m);
    open = true;
    cv.notify_all();
  }
};

TEST(JobPool, ADeadlineEndsTheWaitWhileWorkersAreBusy) {
  JobPool pool(1);
  Gate gate;
  std::atomic<bool> done{false};
  pool.submit(
      [&] {
        gate.pass();
        done = true;
      },
      0);
  // Were the job still queued, help_until could run it here and block on the gate this thread must
  // open.
  gate.wait_entered();
  EXPECT_FALSE(pool.help_until([&] { return done.load(); }, 0, JobPool::Clock::now()));
  gate.release();
  EXPECT_TRUE(pool.help_until([&] { return done.load(); }, 0, std::nullopt));
}

TEST(JobPool, StoppingDropsWaitingJobsAndLetsTheRunningOneFinish) {
  JobPool pool(1);
  Gate gate;
  std::atomic<bool> first{false}, second{false};
  pool.submit(
      [&] {
        gate.pass();
        first = true;
      },
      0);
  gate.wait_entered();
  pool.submit([&] { second = true; }, 0);
  // On its own thread, as stop() waits for the running job, which waits for release().
  std::thread stopper([&] { pool.stop(); });
  while (pool.waiting() > 0) std::this_thread::yield();  // stop() has dropped the waiting job
  gate.release();
  stopper.join();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  pool.submit([&] { second = true; }, 0);  // ignored once stopped
  EXPECT_FALSE(pool.help_until([&] { return second.load(); }, INT_MAX, std::nullopt));
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace eng
