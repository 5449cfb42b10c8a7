// The real ride scene with SDL's software renderer at 1280 x 720 (RideMinute at other sizes too), as a
// child's first minutes would see it:
// - ColdStartToFirstFrame: read all content, build the world, load "MainScene", run its first frame and draw
//   it (every picture rasterised for the first time).
//   load_ms and first_frame_ms split it into building the world and drawing the first frame.
// - RideFrame: one steady frame (world step plus drawing) after the scene has run for 10 s.
// - RideMinute: a minute of the ride frame by frame, as a headless run draws it (every frame complete) and as
//   the window draws it (a frame waits at most 4 ms for pictures): the worst and the 99th percentile frame
//   time, and how many tiles a frame had to wait for because they were not rasterised ahead (late_tiles).
// Each reports the process's peak resident memory so far (peak_rss_mb); run one at a time
// (--benchmark_filter) to see each one's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/ride_scene.h"
#include "engine/core/object.h"

namespace {

using bench_ride::ms_since;
using bench_ride::peak_rss_mb;
using bench_ride::Ride;

void ColdStartToFirstFrame(benchmark::State& state) {
  double load_ms = 0, frame_ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto ride = std::make_unique<Ride>();
    load_ms += ms_since(start);
    const auto drawn = std::chrono::steady_clock::now();
    ride->frame();
    frame_ms += ms_since(drawn);
    benchmark::DoNotOptimize(ride->surface->pixels);
    state.PauseTiming();  // tearing down is not part of the start
    ride.reset();
    state.ResumeTiming();
  }
  state.counters["load_ms"] = load_ms / static_cast<double>(state.iterations());
  state.counters["first_frame_ms"] = frame_ms / static_cast<double>(state.iterations());
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void RideFrame(benchmark::State& state) {
  Ride ride;
  for (int i = 0; i < 600; ++i) ride.frame();
  for (auto _ : state) ride.frame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["textures_mb"] = static_cast<double>(ride.drawer->images().pixels()) * 4 / (1024 * 1024);
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(RideFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Arguments: 0 as a headless run draws (every frame complete), 1 as the window draws (waits at most 4 ms);
// the frame's width and height; 1 for a busy ride: a tap every 20 frames somewhere in the landscape (a new
// pseudo-random pixel each time, the same in every run), as a child tapping what rides by. Counters
// "frame_over_8_3" and "frame_over_16_7" count frames slower than a 120 Hz and a 60 Hz display's frame;
// "rasterised" the tiles rasterised in the minute.
void RideMinute(benchmark::State& state) {
  constexpr int kFrames = 3600;
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  const bool busy = state.range(3) != 0;
  std::vector<double> times;
  size_t late = 0, rasterised = 0;
  for (auto _ : state) {
    Ride ride(state.range(0) ? 0.004 : -1, true, width, height);
    ride.frame();  // the cold start is measured above
    if (busy)
      if (eng::Object* close = ride.world.find("CloseBtn")) ride.world.queue_tap(*close);
    times.clear();
    late = 0;
    uint32_t seed = 12345;
    for (int i = 0; i < kFrames; ++i) {
      if (busy && i % 20 == 0) {
        seed = seed * 1664525u + 1013904223u;
        const float x = static_cast<float>(seed >> 8 & 0xFFFF) / 65536.0f;
        seed = seed * 1664525u + 1013904223u;
        const float y = static_cast<float>(seed >> 8 & 0xFFFF) / 65536.0f;
        ride.world.queue_tap_at_pixel((0.05f + 0.9f * x) * static_cast<float>(width),
                                      (0.3f + 0.6f * y) * static_cast<float>(height));
      }
      const auto start = std::chrono::steady_clock::now();
      ride.frame();
      times.push_back(ms_since(start));
      late += ride.drawer->last_frame().tiles_late;
    }
    rasterised = ride.drawer->images().rasterised();
  }
  const auto over = [&](double ms) {
    return static_cast<double>(std::count_if(times.begin(), times.end(), [ms](double t) { return t > ms; }));
  };
  state.counters["frame_over_8_3"] = over(8.3);
  state.counters["frame_over_16_7"] = over(16.7);
  std::sort(times.begin(), times.end());
  state.counters["worst_ms"] = times.back();
  state.counters["p99_ms"] = times[times.size() * 99 / 100];
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["late_tiles"] = static_cast<double>(late);
  state.counters["rasterised"] = static_cast<double>(rasterised);
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(RideMinute)
    ->ArgNames({"window", "w", "h", "busy"})
    ->Args({0, 1280, 720, 0})
    ->Args({1, 1280, 720, 0})
    ->Args({1, 1280, 720, 1})
    ->Args({1, 2560, 1080, 1})
    ->Args({1, 3840, 2160, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
