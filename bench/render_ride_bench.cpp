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
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/scripted_system.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A software-rendered frame buffer and the world of the ride scene.
struct Ride {
  explicit Ride(double picture_wait = -1) {
    SDL_SetMainReady();
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    world.log().set_capture(false);
    prefs = eng::PreferenceStore::in_memory();
    saves = eng::SaveStore::in_memory();
    world.services().system = &system;
    world.services().preferences = prefs.get();
    world.services().saves = saves.get();
    world.input().set_screen_size(kWidth, kHeight);
    content.load(TRAIN_RIDE_CONTENT_DIR);
    content.attach(world);
    world.load_scene("MainScene");
    eng::RenderOptions options;
    options.content_dir = TRAIN_RIDE_CONTENT_DIR;
    options.picture_wait = picture_wait;
    drawer = std::make_unique<eng::SdlRenderer>(renderer, world.log(), options);
  }
  ~Ride() {
    drawer.reset();
    world.clear_scene();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void frame() {
    world.step();
    drawer->draw(world, kWidth, kHeight);
    SDL_RenderFlush(renderer);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  eng::ScriptedSystem system;
  std::unique_ptr<eng::PreferenceStore> prefs;
  std::unique_ptr<eng::SaveStore> saves;
  eng::Content content;
  eng::World world;
  std::unique_ptr<eng::SdlRenderer> drawer;
};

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
