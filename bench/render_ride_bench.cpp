// The real ride scene with SDL's software renderer at 1280 x 720, as a child's first minutes would see it:
// - ColdStartToFirstFrame: read all content, build the world, load "MainScene", run its first frame and draw
//   it (every picture rasterised for the first time).
// - RideFrame: one steady frame (world step plus drawing) after the scene has run for 10 s.
// Each reports the process's peak resident memory so far (peak_rss_mb).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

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

// A software-rendered frame buffer and the world of the ride scene.
struct Ride {
  Ride() {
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
  for (auto _ : state) {
    auto ride = std::make_unique<Ride>();
    ride->frame();
    benchmark::DoNotOptimize(ride->surface->pixels);
    state.PauseTiming();  // tearing down is not part of the start
    ride.reset();
    state.ResumeTiming();
  }
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void RideFrame(benchmark::State& state) {
  Ride ride;
  for (int i = 0; i < 600; ++i) ride.frame();
  for (auto _ : state) ride.frame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(RideFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
