// The SDL2 window backend: a resizable window (fullscreen from the start on phones) with a vsync'd renderer,
// and the frame loop (frame_loop.h) run in it: without vsync the loop sleeps until the next step is due,
// and while minimised or in the background it waits for SDL's next event.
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

#include "engine/backend/sdl/frame_loop.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/window_icon.h"
#include "engine/core/startup_trace.h"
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

  RenderOptions render;
  render.content_dir = options.content_dir;
  render.background = options.background;
  render.picture_wait = kPictureWait;
  FrameLoopOptions loop_options;
  loop_options.max_catch_up_steps = options.max_catch_up_steps;
  loop_options.vsync = screen.vsynced;
  loop_options.max_frames = options.max_frames;
  FrameLoop loop(world, screen.window, screen.renderer, render, loop_options);
  startup_mark("fonts open");

  while (loop.running()) {
    // While minimised or in the background nothing is drawn or stepped: wait for the next event, and handle
    // it here (put back in the queue, it would sit behind the end mark of the next poll and never be seen).
    SDL_Event event;
    if (loop.away() && SDL_WaitEvent(&event)) loop.handle(event);
    loop.poll_events();
    loop.pass();
    if (loop.running() && !loop.away()) {
      const double now = loop.seconds();
      sleep_until([&] { return loop.seconds(); }, now + loop.sleep_time());
    }
  }
  // What the loop did, for measuring it: a frame drawn per world step is the goal.
  char said[160];
  std::snprintf(said, sizeof said, "window: %llu world steps and %llu frames drawn in %.1f s",
                static_cast<unsigned long long>(loop.steps_run()),
                static_cast<unsigned long long>(loop.frames_drawn()), loop.seconds());
  world.log().info(said);
  return 0;
}

}  // namespace eng
