// The real ride scene drawn by SDL's software renderer (1280 x 720 unless told), for the render benchmarks.
#pragma once

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/allocator_tuning.h"
#include "engine/system/scripted_system.h"

namespace bench_ride {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// This is a high-water mark of the whole process and never falls, so it includes whatever ran
// earlier in the same process.
inline double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

inline double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A software-rendered frame buffer and the world of the ride scene, with the allocator tuned as the game
// tunes it: for start-up until the first frame is drawn, for play after it.
struct Ride {
  explicit Ride(double picture_wait = -1, bool skip_hidden = true, int w = kWidth, int h = kHeight)
      : width(w), height(h) {
    eng::tune_allocator_for_start();
    SDL_SetMainReady();
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    world.log().set_capture(false);
    prefs = eng::PreferenceStore::in_memory();
    saves = eng::SaveStore::in_memory();
    world.services().system = &system;
    world.services().preferences = prefs.get();
    world.services().saves = saves.get();
    world.input().set_screen_size(width, height);
    content.load(TRAIN_RIDE_CONTENT_DIR);
    content.attach(world);
    world.load_scene("MainScene");
    eng::RenderOptions options;
    options.content_dir = TRAIN_RIDE_CONTENT_DIR;
    options.picture_wait = picture_wait;
    options.skip_hidden = skip_hidden;
    drawer = std::make_unique<eng::SdlRenderer>(renderer, world.log(), options);
  }
  ~Ride() {
    drawer.reset();
    world.clear_scene();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Ride(const Ride&) = delete;
  Ride& operator=(const Ride&) = delete;

  void draw() {
    drawer->draw(world, width, height);
    SDL_RenderFlush(renderer);
    if (!frames_drawn++) eng::tune_allocator_for_play();
  }
  void frame() {
    world.step();
    draw();
  }

  int width, height;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  eng::ScriptedSystem system;
  std::unique_ptr<eng::PreferenceStore> prefs;
  std::unique_ptr<eng::SaveStore> saves;
  eng::Content content;
  eng::World world;
  std::unique_ptr<eng::SdlRenderer> drawer;
  int frames_drawn = 0;
};

}  // namespace bench_ride
