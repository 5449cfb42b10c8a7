// The real ride scene with SDL's software renderer at 1280 x 720, as a child's first minutes would see it:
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

// Argument: 0 as a headless run draws (every frame complete), 1 as the window draws (waits at most 4 ms).
void RideMinute(benchmark::State& state) {
  constexpr int kFrames = 3600;
  std::vector<double> times;
  size_t late = 0;
  for (auto _ : state) {
    Ride ride(state.range(0) ? 0.004 : -1);
    ride.frame();  // the cold start is measured above
    times.clear();
    late = 0;
    for (int i = 0; i < kFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      ride.frame();
      times.push_back(ms_since(start));
      late += ride.drawer->last_frame().tiles_late;
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["worst_ms"] = times.back();
  state.counters["p99_ms"] = times[times.size() * 99 / 100];
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["late_tiles"] = static_cast<double>(late);
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(RideMinute)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
