#include "engine/backend/sdl/job_pool.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace eng {

JobPool::JobPool(int workers) {
  threads_.reserve(static_cast<size_t>(std::max(0, workers)));
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

JobPool::~JobPool() {
  stop();
}

void JobPool::stop() {
  std::map<Key, Job> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
    priorities_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
  // What a dropped job holds goes with it, outside the lock.
}

int JobPool::default_workers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;  // a page without threads: the drawing thread does the work itself
#else
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
  // Under taskset or a container's CPU set the process may use fewer cores than the machine has.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
  // Past about eight threads the first frame gains little, while each thread keeps its own allocator arena.
  return std::clamp(cores - 1, 1, kMaxDefaultWorkers);
#endif
}

uint64_t JobPool::submit(Job job, int priority) {
  uint64_t id;
  {
    std::lock_guard lock(mutex_);
    id = next_id_++;
    if (stopping_) return id;
    queue_.emplace(Key{priority, id}, std::move(job));
    priorities_.emplace(id, priority);
  }
  wake_.notify_one();
  return id;
}

bool JobPool::set_priority(uint64_t id, int priority) {
  std::lock_guard lock(mutex_);
  auto it = priorities_.find(id);
  if (it == priorities_.end()) return false;
  if (it->second == priority) return true;
  auto node = queue_.extract(Key{it->second, id});
  node.key() = Key{priority, id};
  queue_.insert(std::move(node));
  it->second = priority;
  return true;
}

bool JobPool::cancel(uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = priorities_.find(id);
  if (it == priorities_.end()) return false;
  queue_.erase(Key{it->second, id});
  priorities_.erase(it);
  return true;
}

size_t JobPool::waiting() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

bool JobPool::idle() const {
  std::lock_guard lock(mutex_);
  return queue_.empty() && running_ == 0;
}

// Takes the first job off the queue and runs it with the lock released.
void JobPool::run(Job& job, std::unique_lock<std::mutex>& lock) {
  ++running_;
  lock.unlock();
  job();
  job = nullptr;  // whatever it holds goes before the pool counts it done
  lock.lock();
  --running_;
  ++done_count_;
  finished_.notify_all();
}

void JobPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    auto first = queue_.begin();
    priorities_.erase(first->first.second);
    Job job = std::move(first->second);
    queue_.erase(first);
    run(job, lock);
  }
}

bool JobPool::help_until(const std::function<bool()>& done, int max_priority,
                         std::optional<Clock::time_point> deadline) {
  for (;;) {
    uint64_t seen;
    {
      std::lock_guard lock(mutex_);
      seen = done_count_;
    }
    if (done()) return true;
    std::unique_lock lock(mutex_);
    // Without workers nothing else would ever run the jobs: then the deadline does not hold.
    const bool late = deadline && Clock::now() >= *deadline && !threads_.empty();
    if (late) return done();
    if (!queue_.empty() && queue_.begin()->first.first <= max_priority) {
      auto first = queue_.begin();
      priorities_.erase(first->first.second);
      Job job = std::move(first->second);
      queue_.erase(first);
      run(job, lock);
      continue;
    }
    if (done_count_ != seen) continue;
    // Nothing left that could change the answer.
    if (running_ == 0 && (threads_.empty() || queue_.empty())) return done();
    auto changed = [&] { return done_count_ != seen; };
    if (deadline && !threads_.empty())
      finished_.wait_until(lock, *deadline, changed);
    else
      finished_.wait(lock, changed);
  }
}

}  // namespace eng
