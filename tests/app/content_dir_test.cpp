#include "app/content_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Content folders laid out as a copied game, an installed tree and a build each put them.
class ContentDir : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("train-ride-content-dir-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }
  void content_at(const fs::path& dir, bool with_game = true) {
    fs::create_directories(dir);
    if (with_game) std::ofstream(dir / "game.json") << "{}";
  }
  fs::path find(const fs::path& binary_dir) {
    return app::find_content_dir(binary_dir, "../share/train-ride/content", "/built/in/content");
  }
  fs::path root_;
};

TEST_F(ContentDir, LooksBesideTheBinaryThenInTheInstallTreeThenInTheBuild) {
  const fs::path bin = root_ / "bin";
  EXPECT_EQ(find(bin), "/built/in/content");
  EXPECT_EQ(find({}), "/built/in/content");  // the binary's folder unknown

  content_at(root_ / "share/train-ride/content");
  EXPECT_EQ(find(bin), root_ / "share/train-ride/content");
  EXPECT_EQ(app::find_content_dir(bin, "", "/built/in/content"), "/built/in/content");

  content_at(bin / "content", false);  // a folder named content without a game is not the game's
  EXPECT_EQ(find(bin), root_ / "share/train-ride/content");
  content_at(bin / "content");
  EXPECT_EQ(find(bin), bin / "content");
}

TEST(RunningBinary, IsThisTestsOwnFolder) {
  const fs::path dir = app::running_binary_dir();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(fs::exists(dir / "test_app")) << dir;
}

}  // namespace
