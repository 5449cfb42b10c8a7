// The SDL2 window backend. It implements: a resizable window (F11 fullscreen; fullscreen from the start on
// phones), vsync'd drawing of the world through SdlRenderer, a fixed world frame time with one frame drawn
// per world step (FramePacer; without vsync the loop sleeps until the next step is due), mouse and touch as
// the one pointer (touches are not also seen as mouse clicks), and window focus as the world's focus events.
#include "engine/backend/sdl/sdl_window_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "engine/backend/sdl/sdl_pointer.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/window_icon.h"
#include "engine/backend/sdl/window_keys.h"
#include "engine/core/frame_pacer.h"
#include "engine/core/startup_trace.h"
#include "engine/core/world.h"
#include "engine/system/allocator_tuning.h"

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

// Sleeps until the clock (seconds) reads `due`. The system's sleep is exact to well under a millisecond and
// ends early only for a signal; then it sleeps the rest. Whole-millisecond sleeps (SDL_Delay) would wake
// early and find no step due.
template <class Clock>
void sleep_until(const Clock& clock, double due) {
  for (double left = due - clock(); left > 0; left = due - clock())
    std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

int no_display(const std::string& what) {
  std::fprintf(stderr,
               "train-ride: no display could be opened (%s: %s).\n"
               "To run without a window: build/train-ride --headless --frames N ...\n",
               what.c_str(), SDL_GetError());
  return kNoDisplayExitCode;
}

// Without a graphics device node the system's OpenGL can only be a software rasteriser (Mesa's llvmpipe):
// loading it takes about a tenth of a second and 90 MB before the first frame, and it draws no faster than
// SDL's own software renderer, which the drawing is tuned for and the screenshots use. SDL would also try
// OpenGL for the window's framebuffer. A choice set in SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION
// still wins.
void prefer_software_without_gpu() {
  if (std::strcmp(SDL_GetPlatform(), "Linux") != 0) return;
  std::error_code ec;
  for (const char* node : {"/dev/dri", "/dev/nvidiactl"})
    if (std::filesystem::exists(node, ec)) return;
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

}  // namespace

// Owns the window and its renderer; SDL's video goes down with it.
struct GameWindow::Screen {
  bool video = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool vsynced = false;
  ~Screen() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

GameWindow::GameWindow(const WindowOptions& options) : screen_(std::make_unique<Screen>()) {
  failure_ = open(options);
  if (failure_) screen_.reset();
}

GameWindow::~GameWindow() = default;

int GameWindow::open(const WindowOptions& options) {
  // Touch drives the pointer itself: no mouse events made from touches, nor touches made from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  prefer_software_without_gpu();
  WindowIcon icon(options.content_dir);  // ready by the time the window is
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return no_display("SDL video");
  Screen& screen = *screen_;
  screen.video = true;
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
  icon.set_on(screen.window);
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!screen.renderer) screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_SOFTWARE);
  if (!screen.renderer) return no_display("renderer");
  SDL_RendererInfo info;
  screen.vsynced =
      SDL_GetRendererInfo(screen.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  startup_mark("window open");
  return 0;
}

int run_window(World& world, const WindowOptions& options) {
  GameWindow window(options);
  return run_window(world, options, window);
}

int run_window(World& world, const WindowOptions& options, GameWindow& window) {
  if (window.failure()) return window.failure();
  GameWindow::Screen& screen = *window.screen_;
  const bool vsynced = screen.vsynced;

  RenderOptions render;
  render.content_dir = options.content_dir;
  render.background = options.background;
  render.picture_wait = kPictureWait;
  SdlRenderer drawer(screen.renderer, world.log(), render);
  startup_mark("fonts open");
  SdlPointer pointer;

  // Seconds on the high-resolution counter since the window opened.
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 opened = SDL_GetPerformanceCounter();
  auto seconds = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - opened) / frequency; };

  FramePacer pacer(world.clock().frame_time(), options.max_catch_up_steps);
  pacer.set_vsync(vsynced);
  bool focused = true;
  bool paused = false;
  uint64_t steps_run = 0;
  uint64_t frames_drawn = 0;

  for (bool running = true; running;) {
    const bool was_paused = paused;
    SDL_Event event;
    // While minimised or in the background nothing is drawn or stepped: wait for the next event.
    if (paused && SDL_WaitEvent(&event)) SDL_PushEvent(&event);
    const double start = seconds();
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_KEYDOWN:
          handle_window_key(event.key, screen.window, world.services());
          break;
        case SDL_WINDOWEVENT:
          // Shown, exposed, resized, focus: the picture may be lost or show what changed.
          pacer.request_redraw();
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
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          pacer.request_redraw();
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
    // No catch-up for the time spent away, and a fresh picture on coming back.
    if (paused || was_paused) {
      pacer.skip_time(seconds());
      pacer.request_redraw();
    }
    if (paused) continue;

    int window_w = 0, window_h = 0, pixel_w = 0, pixel_h = 0;
    SDL_GetWindowSize(screen.window, &window_w, &window_h);
    SDL_GetRendererOutputSize(screen.renderer, &pixel_w, &pixel_h);
    pointer.set_sizes(window_w, window_h, pixel_w, pixel_h);
    if (pixel_w > 0 && pixel_h > 0)
      world.input().set_screen_size(static_cast<float>(pixel_w), static_cast<float>(pixel_h));
    pacer.set_screen_size(pixel_w, pixel_h);

    // The input polled above reaches the first of these steps, and the frame drawn right after shows it.
    const FramePass pass = pacer.begin_pass(seconds());
    for (int i = 0; i < pass.steps && running; ++i) {
      world.step();
      world.input().begin_frame();  // a press is seen by one step only
      ++steps_run;
      if (options.max_frames && steps_run >= options.max_frames) running = false;
    }
    // An unchanged world is not drawn again: a frame is drawn after a step or when the picture was lost.
    if (pass.draw) {
      drawer.draw(world, pixel_w, pixel_h);
      if (frames_drawn == 0) startup_mark("first frame drawn");
      SDL_RenderPresent(screen.renderer);
      if (frames_drawn == 0) {
        startup_mark("first frame presented");
        tune_allocator_for_play();
      }
      ++frames_drawn;
      pacer.presented(seconds() - start);
    }
    if (running) {
      const double now = seconds();
      sleep_until(seconds, now + pacer.sleep_time(now, pass.draw));
    }
  }
  // What the loop did, for measuring it: a frame drawn per world step is the goal.
  char said[160];
  std::snprintf(said, sizeof said, "window: %llu world steps and %llu frames drawn in %.1f s",
                static_cast<unsigned long long>(steps_run), static_cast<unsigned long long>(frames_drawn),
                seconds());
  world.log().info(said);
  return 0;
}

}  // namespace eng
