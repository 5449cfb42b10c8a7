// How long the frames after a tap wait for pictures, as the window draws the ride (a frame waits at most
// 4 ms for pictures it shows that are not rasterised yet). A tap on a button opens what was never drawn
// before (the heart popup, the settings menu, the how-to popup): its pictures have no ready size at all.
// - TapOpens (arguments: the button, 0 heart plus, 1 settings, 2 how-to; the frame's width and height): the
//   ride settles for 240 frames, then the button is tapped and 120 frames are drawn. Counters: "wait_max_ms",
//   the longest a frame after the tap spent on pictures (waiting for them, helping to rasterise them and
//   making their textures), "wait_frames", the frames after the tap that waited more than 0.5 ms,
//   "late_tiles" the tiles those frames showed that were not ready when they began, "frame_max_ms" the
//   slowest of them (world step and drawing; "step_max_ms" and "draw_max_ms" the slowest of each), and
//   "idle_wait_max_ms" the longest wait of the 120 frames before the tap, for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "bench/ride_scene.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace {

using bench_ride::ms_since;
using bench_ride::Ride;

constexpr int kSettleFrames = 240;
constexpr int kFramesAfter = 120;

eng::Object* button(eng::World& world, int which) {
  if (which == 0) return world.find("Heart_plus_Btn");
  if (which == 1) return world.find("SettingsBtn");
  eng::Behaviour* howto = world.find_behaviour("howtoBtnScript");
  return howto ? &howto->object() : nullptr;
}

void TapOpens(benchmark::State& state) {
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  double wait_max = 0, idle_wait_max = 0, frame_max = 0, step_max = 0, draw_max = 0;
  size_t wait_frames = 0, late = 0;
  for (auto _ : state) {
    Ride ride(0.004, true, width, height);
    for (int frame = 0; frame < kSettleFrames; ++frame) {
      if (frame == 10)
        if (eng::Object* close = ride.world.find("CloseBtn")) ride.world.queue_tap(*close);
      ride.frame();
      if (frame >= kSettleFrames - kFramesAfter)
        idle_wait_max = std::max(idle_wait_max, ride.drawer->last_frame().waited * 1000);
    }
    eng::Object* target = button(ride.world, static_cast<int>(state.range(0)));
    if (!target) {
      state.SkipWithError("no such button");
      return;
    }
    ride.world.queue_tap(*target);
    for (int frame = 0; frame < kFramesAfter; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      ride.world.step();
      step_max = std::max(step_max, ms_since(start));
      const auto drawn = std::chrono::steady_clock::now();
      ride.draw();
      draw_max = std::max(draw_max, ms_since(drawn));
      frame_max = std::max(frame_max, ms_since(start));
      const eng::SdlRenderer::FrameStats& stats = ride.drawer->last_frame();
      wait_max = std::max(wait_max, stats.waited * 1000);
      if (stats.waited > 0.0005) {
        ++wait_frames;
        late += stats.tiles_late;
      }
    }
  }
  state.counters["wait_max_ms"] = wait_max;
  state.counters["wait_frames"] = static_cast<double>(wait_frames);
  state.counters["late_tiles"] = static_cast<double>(late);
  state.counters["frame_max_ms"] = frame_max;
  state.counters["step_max_ms"] = step_max;
  state.counters["draw_max_ms"] = draw_max;
  state.counters["idle_wait_max_ms"] = idle_wait_max;
}
BENCHMARK(TapOpens)
    ->ArgNames({"button", "w", "h"})
    ->ArgsProduct({{0, 1, 2}, {3840}, {2160}})
    ->Args({0, 1280, 720})
    ->Args({1, 1280, 720})
    ->Args({2, 1280, 720})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
