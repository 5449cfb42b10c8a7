#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// Worker threads for work a frame may wait for. Each job has a priority (smaller first, then first come)
// that can be changed, or the job cancelled, while it waits. The thread that waits for results runs waiting
// jobs itself instead of idling (help_until), so a pool without workers still gets its work done.
class JobPool {
 public:
  using Job = std::function<void()>;
  using Clock = std::chrono::steady_clock;

  explicit JobPool(int workers);
  ~JobPool();  // jobs still waiting are dropped; running ones finish first
  JobPool(const JobPool&) = delete;
  JobPool& operator=(const JobPool&) = delete;

  // Drops the waiting jobs and waits for the running ones; no job runs afterwards.
  void stop();

  // The cores this process may run on, less one for the thread that draws: at least one, at most
  // kMaxDefaultWorkers (none in a browser build without threads).
  static constexpr int kMaxDefaultWorkers = 7;
  static int default_workers();

  uint64_t submit(Job job, int priority);
  // False when the job no longer waits (running or done).
  bool set_priority(uint64_t id, int priority);
  bool cancel(uint64_t id);

  // Until done() is true or the deadline passes: runs waiting jobs of priority max_priority or better on
  // this thread, or sleeps until some job finishes. done() is called on this thread without the pool's lock
  // held. A pool without workers runs the jobs done() needs whatever the deadline, as no one else would.
  // Returns done()'s last answer.
  bool help_until(const std::function<bool()>& done, int max_priority,
                  std::optional<Clock::time_point> deadline);

  int workers() const { return static_cast<int>(threads_.size()); }
  size_t waiting() const;
  bool idle() const;  // nothing waits or runs

 private:
  using Key = std::pair<int, uint64_t>;  // priority, id
  void work();
  void run(Job& job, std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable wake_;      // a job was queued, or the pool stops
  std::condition_variable finished_;  // a job finished
  std::map<Key, Job> queue_;
  std::unordered_map<uint64_t, int> priorities_;  // of the waiting jobs
  uint64_t next_id_ = 1;
  uint64_t done_count_ = 0;
  int running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace eng
