#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/backend/sdl/frame_loop.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window_app.h"
#include "engine/core/world.h"
#include "engine/media/audio.h"

namespace eng {
namespace {

// Sets SDL_VIDEODRIVER for one scope and puts the earlier state back on exit, so one test's choice
// does not leak into the next in the same process. The optional keeps an unset variable apart from
// an empty one.
class VideoDriver {
 public:
  explicit VideoDriver(const char* value) {
    if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
    setenv("SDL_VIDEODRIVER", value, 1);
  }
  ~VideoDriver() {
    if (old_)
      setenv("SDL_VIDEODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }

 private:
  std::optional<std::string> old_;
};

// A 320 x 200 window, not full screen, that closes after `frames` frames.
WindowOptions small_window(int frames) {
  WindowOptions options;
  options.width = 320;
  options.height = 200;
  options.fullscreen = false;
  options.max_frames = frames;
  return options;
}

TEST(RunWindow, WithoutADisplayItSaysHowToRunHeadlessAndReturnsItsCode) {
  VideoDriver none("no_such_video_driver");
  World world;
  ::testing::internal::CaptureStderr();
  const int code = run_window(world, {});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, kNoDisplayExitCode);
  EXPECT_NE(said.find("no display"), std::string::npos);
  EXPECT_NE(said.find("build/train-ride --headless --frames N"), std::string::npos);
  EXPECT_EQ(world.frame(), 0u);
}

TEST(RunWindow, StepsTheWorldAtItsFrameTimeAndSetsTheScreenSize) {
  VideoDriver dummy("dummy");  // a window that needs no display
  World world;
  const WindowOptions options = small_window(6);
  EXPECT_EQ(run_window(world, options), 0);
  EXPECT_EQ(world.frame(), 6u);
  // World time is the step count times the frame time, whatever the wall clock says.
  EXPECT_DOUBLE_EQ(world.time(), 6 * world.clock().frame_time());
  EXPECT_FLOAT_EQ(world.input().screen_width(), 320);
  EXPECT_FLOAT_EQ(world.input().screen_height(), 200);
}

TEST(RunWindow, DrawsNoMoreFramesThanWorldSteps) {
  VideoDriver dummy("dummy");  // no vsync: the loop sleeps between steps
  World world;
  const WindowOptions options = small_window(30);
  ASSERT_EQ(run_window(world, options), 0);
  unsigned long long steps = 0, frames = 0;
  double seconds = 0;
  bool reported = false;
  // Finds the loop's summary in the world's log. sscanf returns 3 only when all three numbers were
  // read, and once reported is true the || keeps later lines from overwriting them.
  for (const std::string& line : world.log().texts())
    reported =
        reported || std::sscanf(line.c_str(), "window: %llu world steps and %llu frames drawn in %lf s",
                                &steps, &frames, &seconds) == 3;
  ASSERT_TRUE(reported);
  EXPECT_EQ(steps, 30u);
  EXPECT_GE(frames, 1u);
  EXPECT_LE(frames, steps);
  // Half a second of steps at the world's rate, not run flat out.
  EXPECT_GE(seconds, 0.4);
}

// Pushes one event from SDL's timer thread after a delay.
class PushLater {
 public:
  PushLater(Uint32 delay_ms, const SDL_Event& event) : event_(event) {
    id_ = SDL_AddTimer(delay_ms, push, this);
  }
  ~PushLater() { SDL_RemoveTimer(id_); }
  bool armed() const { return id_ != 0; }

 private:
  static Uint32 push(Uint32, void* self) {
    SDL_PushEvent(&static_cast<PushLater*>(self)->event_);
    return 0;  // once
  }
  SDL_Event event_;
  SDL_TimerID id_;
};

SDL_Event window_event(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  return event;
}

SDL_Event app_event(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// Away (minimised, in the background) the loop waits for SDL's next event; the one that brings it back
// must be seen, and the world goes on from where it stopped. A loop that never comes back is stopped by
// a quit a few seconds on, and falls short of its frames.
TEST(RunWindow, ComesBackFromBeingAwayAndRunsToItsFrameLimit) {
  struct Case {
    const char* name;
    SDL_Event away, back;
  };
  const Case cases[] = {
      {"minimise, restore", window_event(SDL_WINDOWEVENT_MINIMIZED), window_event(SDL_WINDOWEVENT_RESTORED)},
      {"background, foreground", app_event(SDL_APP_WILLENTERBACKGROUND),
       app_event(SDL_APP_DIDENTERFOREGROUND)},
  };
  VideoDriver dummy("dummy");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    const WindowOptions options = small_window(30);
    GameWindow window(options);
    ASSERT_EQ(window.failure(), 0);
    // Away before the first pass; back once the loop has been waiting a while.
    SDL_Event away = c.away;
    ASSERT_EQ(SDL_PushEvent(&away), 1);
    PushLater back(150, c.back);
    PushLater give_up(5000, app_event(SDL_QUIT));
    ASSERT_TRUE(back.armed() && give_up.armed());
    EXPECT_EQ(run_window(world, options, window), 0);
    EXPECT_EQ(world.frame(), 30u);
    // No catch-up for the time away: the world's clock is its steps'.
    EXPECT_DOUBLE_EQ(world.time(), 30 * world.clock().frame_time());
  }
}

// Records whether sound is held.
struct HeldSound : AudioOut {
  int play(const AudioClip&, float, bool) override { return 0; }
  void stop(int) override {}
  void set_paused(bool paused) override { paused_ = paused; }
  bool held() const { return paused_ || muted(); }
  bool paused_ = false;
};

// Sound plays only while the game shows, has focus and is not muted; the behaviours hear of focus changes.
TEST(FrameLoop, HoldsSoundWhileAwayUnfocusedOrMuted) {
  VideoDriver dummy("dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr);
  {
    World world;
    HeldSound sound;
    world.services().audio = &sound;
    FrameLoop loop(world, window, renderer, RenderOptions{}, FrameLoopOptions{});
    const auto feed = [&](const SDL_Event& e) { loop.handle(e); };
    struct Step {
      const char* what;
      std::function<void()> act;
      bool held, away;
    };
    const Step steps[] = {
        {"focus lost", [&] { feed(window_event(SDL_WINDOWEVENT_FOCUS_LOST)); }, true, false},
        {"minimised too", [&] { feed(window_event(SDL_WINDOWEVENT_MINIMIZED)); }, true, true},
        {"focus back while minimised", [&] { feed(window_event(SDL_WINDOWEVENT_FOCUS_GAINED)); }, true, true},
        {"restored", [&] { feed(window_event(SDL_WINDOWEVENT_RESTORED)); }, false, false},
        {"background", [&] { feed(app_event(SDL_APP_WILLENTERBACKGROUND)); }, true, true},
        {"page hidden as well", [&] { loop.set_page_hidden(true); }, true, true},
        {"foreground, page still hidden", [&] { feed(app_event(SDL_APP_DIDENTERFOREGROUND)); }, true, true},
        {"page shown", [&] { loop.set_page_hidden(false); }, false, false},
        {"muted", [&] { loop.set_muted(true); }, true, false},
        {"focus lost and back while muted",
         [&] {
           feed(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
           feed(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
         },
         true, false},
        {"unmuted", [&] { loop.set_muted(false); }, false, false},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.act();
      EXPECT_EQ(sound.held(), step.held);
      EXPECT_EQ(loop.away(), step.away);
    }
    // Away, a pass neither steps nor draws.
    loop.set_page_hidden(true);
    loop.pass();
    EXPECT_EQ(world.frame(), 0u);
    EXPECT_EQ(loop.frames_drawn(), 0u);
    loop.set_page_hidden(false);
    loop.pass();
    EXPECT_EQ(world.frame(), 1u);
    EXPECT_EQ(loop.frames_drawn(), 1u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace eng
