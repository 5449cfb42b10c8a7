// Files a hostile author or a damaged device could hand the runner: each is a clear error and a non-zero
// exit, or a reported problem the game plays on past; never a crash or a silent success.
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/script.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::run_binary;

class HostileInput : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(content() / "scenes");
    fs::create_directories(content() / "art");
    test::write_bytes(content() / "scenes/Main.json", R"({"scene": "Main", "objects": [
      {"name": "Car", "tag": "car_0", "sprite": {"image": "pic"}, "tap": {"size": [2, 1]}}]})");
    test::write_bytes(content() / "art/pic.svg", "");  // empty: once a crash at the first draw
  }

  fs::path content() const { return dir / "content"; }
  testing_support::RunResult headless(std::vector<std::string> extra) {
    std::vector<std::string> args = {
        "--headless", "--frames",        "3", "--data-dir", (dir / "data").string(),
        "--content",  content().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return run_binary(TRAIN_RIDE_BINARY, args, dir.path());
  }

  test::TempDir dir;
};

TEST_F(HostileInput, ScriptsThatCannotBeReadAreClearErrors) {
  test::write_bytes(dir / "bom.txt",
                    "\xEF\xBB\xBF"
                    "1 tap tag=car_0\n2 jump\xEF\xBB\xBF\x01\n");
  const std::pair<std::string, std::string> cases[] = {
      {dir.path().string(), "it is a folder"},
      {"/dev/zero", "not a regular file"},
      {(dir / "bom.txt").string(), "line 2: unknown action \"jump<U+FEFF>\\x01\""},
  };
  for (const auto& [script, message] : cases) {
    SCOPED_TRACE(script);
    const auto r = headless({"--script", script});
    EXPECT_EQ(r.exit_code, 2) << r.err;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

TEST(HostileScript, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  const app::ParsedScript parsed = app::parse_script(
      "\xEF\xBB\xBF"
      "3 tap tag=car_0\n");
  EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  ASSERT_EQ(parsed.events.size(), 1u);
  EXPECT_EQ(parsed.events[0].frame, 3u);
  EXPECT_EQ(parsed.events[0].text, "car_0");
}

// Found by the option parser's fuzzer: a screenshot asked of a run of no frames was never taken, silently.
TEST(HostileOptions, AScreenshotOfARunWithoutFramesIsRefused) {
  const app::ParsedOptions p =
      app::parse_options({"--headless", "--frames", "0", "--screenshot", "shot.png"});
  EXPECT_NE(p.error.find("--screenshot needs --frames 1 or more"), std::string::npos) << p.error;
}

TEST_F(HostileInput, AScreenshotThatCannotBeWrittenFailsTheRun) {
  const auto r = headless({"--screenshot", "/dev/full"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("cannot write /dev/full"), std::string::npos) << r.err;
}

// An empty picture is a content problem and is drawn as nothing; the screenshot is still written.
TEST_F(HostileInput, AnEmptyPictureIsReportedAndTheScreenshotIsTaken) {
  const auto check = run_binary(TRAIN_RIDE_BINARY, {"--check", "--content", content().string()}, dir.path());
  EXPECT_EQ(check.exit_code, 1);
  EXPECT_NE(check.out.find("error: art/pic.svg: pic: -: no <svg> root element"), std::string::npos)
      << check.out;

  const auto r = headless({"--screenshot", (dir / "shot.png").string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("warning: image: cannot draw"), std::string::npos) << r.out;
  EXPECT_GT(fs::file_size(dir / "shot.png"), 0u);
}

// A number past the double range once escaped the loader as an exception and aborted both.
TEST_F(HostileInput, ANumberPastTheDoubleRangeIsAProblemNamingTheFile) {
  test::write_bytes(content() / "game.json", R"({"first_scene": "Main", "x": 1e400})");
  const auto check = run_binary(TRAIN_RIDE_BINARY, {"--check", "--content", content().string()}, dir.path());
  EXPECT_EQ(check.exit_code, 1);
  EXPECT_NE(check.out.find("error: game.json: -: -: unreadable JSON: number overflow parsing '1e400'"),
            std::string::npos)
      << check.out;
  const auto r = headless({});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("game.json"), std::string::npos) << r.out;
}

}  // namespace
