// Cost of one tween update (step 5 of a frame) with many tweens running, and the heap allocations it makes.
// The argument is how many tweens run. Every tween loops back and forth without end, so the count holds for
// the whole run. Counters: ns_per_tween (the frame's cost shared out) and allocs_per_frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/tween/tweens.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every heap allocation. Out of line, so that the compiler does not pair the malloc and free inside
// with the new and delete expressions it would otherwise inline them into.
__attribute__((noinline)) void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
  std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60;

// Runs the measured frames and reports the counters. running: the tweens and sequences at the top level.
void measure(benchmark::State& state, eng::Tweens& tweens, size_t count, size_t running) {
  {
    const long probe = g_allocations.load();
    std::vector<int> one(1);
    benchmark::DoNotOptimize(one.data());
    if (g_allocations.load() == probe) state.SkipWithError("the allocation counter does not count");
  }
  tweens.advance(kFrame);  // first updates: start values read
  if (tweens.running_count() != running) state.SkipWithError("tweens ended early");
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    tweens.advance(kFrame);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  if (tweens.running_count() != running) state.SkipWithError("tweens ended early");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// World moves of objects at the scene root: the common case (cars sliding, hopping).
void BM_AdvanceMoves(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  eng::World world;
  auto& tweens = world.system<eng::Tweens>();
  for (size_t i = 0; i < count; ++i) {
    eng::Object& o = world.create_object("car");
    o.set_local_position({static_cast<float>(i % 100), static_cast<float>(i / 100), 10});
    tweens.move(o, {0, 3, 10}, 0.5f + static_cast<float>(i % 7) * 0.1f).loops(-1, eng::LoopType::Yoyo);
  }
  measure(state, tweens, count, count);
}

// Every kind in turn; a third of the objects sit under a turning parent, and the kinds that work in the
// world go through the parent's transform.
void BM_AdvanceMixedKinds(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  eng::World world;
  auto& tweens = world.system<eng::Tweens>();
  eng::Object& centre = world.create_object("RotationCenter");
  centre.set_local_rotation({0, 0, 30});
  const eng::Ease curves[] = {eng::Ease::OutQuad, eng::Ease::OutBack, eng::Ease::OutElastic,
                              eng::Ease::OutBounce};
  for (size_t i = 0; i < count; ++i) {
    eng::Object& o = world.create_object("o", i % 3 == 0 ? &centre : nullptr);
    o.add_sprite();
    const float d = 0.5f + static_cast<float>(i % 5) * 0.1f;
    eng::Tween t;
    switch (i % 8) {
      case 0:
        t = tweens.move(o, {1, 2, 3}, d);
        break;
      case 1:
        t = tweens.move_y(o, 2, d);
        break;
      case 2:
        t = tweens.local_move_y(o, 2, d);
        break;
      case 3:
        t = tweens.jump(o, {4, 0, 0}, 1, 2, d);
        break;
      case 4:
        t = tweens.rotate(o, {0, 0, 1080}, d, eng::RotateMode::FullAngle);
        break;
      case 5:
        t = tweens.scale_xy(o, 1.1f, d);
        break;
      case 6:
        t = tweens.fade(o, 0, d);
        break;
      default:
        t = tweens.local_move(o, {0, -13, -47}, d);
        break;
    }
    t.ease(curves[i % 4]).loops(-1, eng::LoopType::Yoyo).link(o);
  }
  measure(state, tweens, count, count);
}

// Sequences of two joined tweens (a jump with a turn), long enough to play through the whole run.
void BM_AdvanceSequences(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));  // tweens, two per sequence
  eng::World world;
  auto& tweens = world.system<eng::Tweens>();
  for (size_t i = 0; i < count / 2; ++i) {
    eng::Object& o = world.create_object("car");
    tweens.sequence()
        .append(tweens.jump(o, {-200, 10, 0}, 10, 1, 1e6f))
        .join(tweens.rotate(o, {0, 0, 1080}, 1e6f, eng::RotateMode::FullAngle))
        .on_complete([] {});
  }
  measure(state, tweens, count, count / 2);
}

}  // namespace

BENCHMARK(BM_AdvanceMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdvanceMixedKinds)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdvanceSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);
