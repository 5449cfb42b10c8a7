// The SDL2 window backend. It implements: a resizable window (F11 fullscreen; fullscreen from the start on
// phones), vsync'd drawing of the world through SdlRenderer, a fixed world frame time, mouse and touch as the
// one pointer (touches are not also seen as mouse clicks), and window focus as the world's focus events.
#include "engine/backend/sdl/sdl_window_app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/backend/sdl/sdl_pointer.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/world.h"

namespace eng {

namespace {

// A frame waits at most this long for pictures still being rasterised (the first frame, and the first at a
// new window size, wait for all); what is not ready by then shows a frame later instead of the frame
// stalling. Pictures coming into view are asked for ahead, so this is for ones that appear at once.
constexpr double kPictureWait = 0.004;

bool on_phone() {
  const char* platform = SDL_GetPlatform();
  return std::strcmp(platform, "Android") == 0 || std::strcmp(platform, "iOS") == 0;
}

// SDL falls back to a driver that draws nowhere when there is no display; that is no window for a player.
// Only when asked for by name (SDL_VIDEODRIVER, as tests do) does it count.
bool shows_on_screen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && SDL_strcasecmp(asked, driver) == 0;
}

int no_display(const std::string& what) {
  std::fprintf(stderr,
               "train-ride: no display could be opened (%s: %s).\n"
               "To run without a window: build/train-ride --headless --frames N ...\n",
               what.c_str(), SDL_GetError());
  return kNoDisplayExitCode;
}

// Owns the window and its renderer; SDL's video goes down with it.
struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Screen() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

}  // namespace

int run_window(World& world, const WindowOptions& options) {
  // Touch drives the pointer itself: no mouse events made from touches, nor touches made from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return no_display("SDL video");
  Screen screen;
  if (!shows_on_screen()) {
    SDL_SetError("only the invisible \"%s\" video driver is available", SDL_GetCurrentVideoDriver());
    return no_display("SDL video");
  }

  const bool fullscreen = options.fullscreen.value_or(on_phone());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  screen.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height), flags);
  if (!screen.window) return no_display("window");
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!screen.renderer) screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_SOFTWARE);
  if (!screen.renderer) return no_display("renderer");
  SDL_RendererInfo info;
  const bool vsynced =
      SDL_GetRendererInfo(screen.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);

  RenderOptions render;
  render.content_dir = options.content_dir;
  render.background = options.background;
  render.picture_wait = kPictureWait;
  SdlRenderer drawer(screen.renderer, world.log(), render);
  SdlPointer pointer;

  const double dt = world.clock().frame_time();
  const int max_steps = std::max(1, options.max_catch_up_steps);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double pending = dt;  // the first frame steps at once
  bool focused = true;
  bool paused = false;
  bool paced = vsynced;
  double work = dt;  // the average time of one pass of the loop, sleep left out
  uint64_t steps_run = 0;
  uint64_t frames_drawn = 0;
  const Uint64 opened = last;

  for (bool running = true; running;) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event event;
    // While minimised or in the background nothing is drawn or stepped: wait for the next event.
    if (paused && SDL_WaitEvent(&event)) SDL_PushEvent(&event);
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_KEYDOWN:
          if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
            const bool is_full = SDL_GetWindowFlags(screen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(screen.window, is_full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          }
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused) {
            focused = true;
            if (world.services().audio) world.services().audio->set_paused(false);
            world.broadcast_focus(true);
          } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused) {
            focused = false;
            if (world.services().audio) world.services().audio->set_paused(true);
            world.broadcast_focus(false);
          } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            paused = true;
          } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
            paused = false;
          }
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          paused = true;
          if (world.services().audio) world.services().audio->set_paused(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          paused = false;
          if (world.services().audio && focused) world.services().audio->set_paused(false);
          break;
        default:
          pointer.handle(event, world.input());
          break;
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / frequency;
    last = now;
    if (paused) continue;  // no catch-up for the time spent away
    // A vsynced display at the world's rate gives frames a hair longer or shorter than dt: one step each.
    if (paced && elapsed > dt * 0.97 && elapsed < dt * 1.03) elapsed = dt;
    pending = std::min(pending + elapsed, dt * max_steps);

    int window_w = 0, window_h = 0, pixel_w = 0, pixel_h = 0;
    SDL_GetWindowSize(screen.window, &window_w, &window_h);
    SDL_GetRendererOutputSize(screen.renderer, &pixel_w, &pixel_h);
    pointer.set_sizes(window_w, window_h, pixel_w, pixel_h);
    if (pixel_w > 0 && pixel_h > 0)
      world.input().set_screen_size(static_cast<float>(pixel_w), static_cast<float>(pixel_h));

    // The small tolerance keeps float drift from skipping a step that is due.
    while (running && pending >= dt * 0.999) {
      world.step();
      world.input().begin_frame();  // a press is seen by one step only
      pending -= dt;
      ++steps_run;
      if (options.max_frames && steps_run >= options.max_frames) running = false;
    }
    if (pending < 0) pending = 0;

    drawer.draw(world, pixel_w, pixel_h);
    SDL_RenderPresent(screen.renderer);
    ++frames_drawn;
    // Vsync paces the loop only if presenting waits for the display; some drivers claim it and do not.
    work = work * 0.9 + 0.1 * static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    paced = vsynced && work > dt * 0.4;
    if (!paced) {
      // No vsync (or one that does not wait): sleep until the next step is due instead of drawing the same
      // frame over and over.
      const double wait = dt - pending - static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  }
  // What the loop did, for measuring it: a frame drawn per world step is the goal.
  char said[160];
  std::snprintf(said, sizeof said, "window: %llu world steps and %llu frames drawn in %.1f s",
                static_cast<unsigned long long>(steps_run), static_cast<unsigned long long>(frames_drawn),
                static_cast<double>(SDL_GetPerformanceCounter() - opened) / frequency);
  world.log().info(said);
  return 0;
}

}  // namespace eng
