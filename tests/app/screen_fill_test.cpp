// The title and the ride fill the whole screen on every shape: a tall phone held upright, a 21:9 phone and a
// 4:3 tablet show the game's own sky and ground beyond the 16:9 box, never the black behind the pictures.
// (The intro hands over to the title in its second frame.)
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/store/temp_dir.h"
#include "tests/support/rgba_picture.h"
#include "tests/support/run_binary.h"

namespace screen_fill_test {

struct Shot {
  const char* scene;
  int width, height;
};

TEST(ScreenFill, NoSceneLeavesTheScreenBareOnAnyShape) {
  const Shot shots[] = {{"TitleScene", 1080, 1920}, {"MainScene", 1080, 1920}, {"TitleScene", 2520, 1080},
                        {"MainScene", 2520, 1080},  {"TitleScene", 1024, 768}, {"MainScene", 1024, 768}};
  test::TempDir dir;
  for (const Shot& s : shots) {
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    SCOPED_TRACE(std::string(s.scene) + " at " + size);
    const auto shot = dir.path() / (std::string(s.scene) + "_" + size + ".png");
    const auto r = testing_support::run_binary(
        TRAIN_RIDE_BINARY,
        {"--headless", "--scene", s.scene, "--frames", "31", "--seed", "1", "--size", size, "--today",
         "2027-01-03", "--data-dir", (dir.path() / "data").string(), "--screenshot", shot.string(),
         "--screenshot-frame", "30"},
        dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const test::RgbaPicture p = test::load_rgba(shot);
    ASSERT_EQ(p.width, s.width);
    ASSERT_EQ(p.height, s.height);
    // Rows and columns with nothing drawn: every pixel the black the screen starts as.
    auto black = [&](int x, int row) {
      const uint8_t* px = p.at(x, row);
      return px[0] == 0 && px[1] == 0 && px[2] == 0;
    };
    int bare_rows = 0, bare_columns = 0;
    for (int row = 0; row < p.height; ++row) {
      bool bare = true;
      for (int x = 0; x < p.width && bare; x += 4) bare = black(x, row);
      bare_rows += bare;
    }
    for (int x = 0; x < p.width; ++x) {
      bool bare = true;
      for (int row = 0; row < p.height && bare; row += 4) bare = black(x, row);
      bare_columns += bare;
    }
    EXPECT_EQ(bare_rows, 0);
    EXPECT_EQ(bare_columns, 0);
  }
}

}  // namespace screen_fill_test
