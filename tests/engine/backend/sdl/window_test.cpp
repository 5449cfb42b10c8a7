#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_window_app.h"
#include "engine/core/world.h"

namespace eng {
namespace {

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
  WindowOptions options;
  options.width = 320;
  options.height = 200;
  options.fullscreen = false;
  options.max_frames = 6;
  EXPECT_EQ(run_window(world, options), 0);
  EXPECT_EQ(world.frame(), 6u);
  EXPECT_DOUBLE_EQ(world.time(), 6 * world.clock().frame_time());
  EXPECT_FLOAT_EQ(world.input().screen_width(), 320);
  EXPECT_FLOAT_EQ(world.input().screen_height(), 200);
}

}  // namespace
}  // namespace eng
