// One frame of a busy scene: 1,000 objects with a per-frame call, 200 running tweens and 100 routines
// waiting. The goal is under 100 µs a frame. And one frame of the ride's logic (BM_RideLogicFrame).
#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/scripted_system.h"
#include "engine/tween/tweens.h"

namespace {

// Drifts along x each frame and wraps, as the landscape pieces do.
struct Drifter : eng::Behaviour {
  float speed = 1;
  void Update() override {
    eng::Vec3 p = object().local_position();
    p.x += speed * delta_time();
    if (p.x > 16) p.x -= 32;
    object().set_local_position(p);
  }
};

// Waits in a loop, as the spawners' timed routines do.
struct Waiter : eng::Behaviour {
  float period = 1;
  void Start() override { start_routine(wait_loop()); }
  eng::Routine wait_loop() {
    while (true) co_await eng::wait_seconds(period);
  }
};

void busy_scene(eng::World& world, int drifters, int tweens, int routines) {
  for (int i = 0; i < drifters; ++i) {
    eng::Object& o = world.create_object("drifter");
    o.set_local_position({static_cast<float>(i % 32) - 16, static_cast<float>(i % 10) - 5, 1});
    o.add<Drifter>().speed = 0.5f + static_cast<float>(i % 7);
  }
  auto& tw = world.system<eng::Tweens>();
  for (int i = 0; i < tweens; ++i) {
    eng::Object& o = world.create_object("tweened");
    tw.move(o, {static_cast<float>(i % 10), 3, 0}, 1.0f + static_cast<float>(i % 5) * 0.25f)
        .loops(-1, eng::LoopType::Yoyo)
        .link(o);
  }
  for (int i = 0; i < routines; ++i) {
    eng::Object& o = world.create_object("waiter");
    // Periods from 0.5 s to 10 s: most frames some routine resumes, most routines wait.
    o.add<Waiter>().period = 0.5f + static_cast<float>(i % 20) * 0.5f;
  }
  world.run_frames(2);  // past the creation and start calls
}

void BM_BusyFrame(benchmark::State& state) {
  eng::World world;
  busy_scene(world, 1000, 200, 100);
  for (auto _ : state) world.step();
  state.counters["tweens"] = static_cast<double>(world.system<eng::Tweens>().running_count());
  state.counters["pending"] = static_cast<double>(world.scheduler().pending());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// The parts alone, to see where a frame's time goes.
void BM_FrameUpdatesOnly(benchmark::State& state) {
  eng::World world;
  busy_scene(world, 1000, 0, 0);
  for (auto _ : state) world.step();
}
BENCHMARK(BM_FrameUpdatesOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameTweensOnly(benchmark::State& state) {
  eng::World world;
  busy_scene(world, 0, 200, 0);
  for (auto _ : state) world.step();
}
BENCHMARK(BM_FrameTweensOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameRoutinesOnly(benchmark::State& state) {
  eng::World world;
  busy_scene(world, 0, 0, 100);
  for (auto _ : state) world.step();
}
BENCHMARK(BM_FrameRoutinesOnly)->Unit(benchmark::kMicrosecond);

// The logic of one frame of the real ride scene (no drawing), after it has run for 10 s: the ride
// controller's scroll by tag, the status label, the traffic.
void BM_RideLogicFrame(benchmark::State& state) {
  eng::Content content;
  content.load(TRAIN_RIDE_CONTENT_DIR);
  eng::World world;
  world.log().set_capture(false);
  eng::ScriptedSystem system;
  auto prefs = eng::PreferenceStore::in_memory();
  auto saves = eng::SaveStore::in_memory();
  world.services().system = &system;
  world.services().preferences = prefs.get();
  world.services().saves = saves.get();
  world.input().set_screen_size(1280, 720);
  content.attach(world);
  world.load_scene("MainScene");
  world.run_frames(600);
  for (auto _ : state) world.step();
  state.counters["objects"] = static_cast<double>(world.object_count());
  world.clear_scene();
}
// A fixed count of frames, so that every run sees the same ride.
BENCHMARK(BM_RideLogicFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
