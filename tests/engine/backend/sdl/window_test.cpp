/*
 * Runs the SDL window loop end to end against a World and checks its exit code, frame count, clock
 * and reported timing. Each test first picks an SDL video driver through the environment, then
 * calls run_window and looks at what the world holds afterwards. The call returns once max_frames
 * is reached, or before the first step when there is no display.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_window_app.h"
#include "engine/core/world.h"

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

}  // namespace
}  // namespace eng
