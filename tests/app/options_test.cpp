#include "app/options.h"

#include <gtest/gtest.h>

namespace {

app::ParsedOptions parse(std::vector<std::string> args) {
  return app::parse_options(args);
}

TEST(Options, ReadsAHeadlessRun) {
  const auto p =
      parse({"--headless", "--frames", "600",   "--seed=42",    "--scene",  "MainScene", "--data-dir",
             "/tmp/d",     "--lang",   "ja",    "--platform",   "ios",      "--offline", "--today",
             "2026-12-23", "--script", "s.txt", "--dump-state", "out.json", "--content", "c"});
  ASSERT_EQ(p.error, "");
  const app::Options& o = p.options;
  EXPECT_EQ(o.mode, app::Options::Mode::Headless);
  EXPECT_EQ(o.frames, 600u);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.scene, "MainScene");
  EXPECT_EQ(o.data_dir, "/tmp/d");
  EXPECT_EQ(o.language, "Japanese");
  EXPECT_EQ(o.platform, eng::Platform::IOS);
  EXPECT_TRUE(o.offline);
  EXPECT_EQ(o.today, (eng::Date{2026, 12, 23}));
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.dump_state, "out.json");
  EXPECT_EQ(o.content_dir, "c");

  EXPECT_EQ(parse({"--headless", "--frames", "1", "--lang", "en"}).options.language, "English");
  EXPECT_EQ(parse({"--check"}).options.mode, app::Options::Mode::Check);
  EXPECT_EQ(parse({}).options.mode, app::Options::Mode::Window);
  EXPECT_FALSE(parse({}).options.content_dir.empty());
}

TEST(Options, RejectsBadCommandLines) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--fast"}, "unknown option --fast"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--frames", "--seed", "1"}, "--frames needs a value"},
      {{"--headless", "--frames", "ten"}, "--frames: \"ten\" is not a whole number"},
      {{"--headless", "--frames", "-5"}, "--frames: \"-5\" is not a whole number"},
      {{"--headless", "--frames", "5", "--seed", "1.5"}, "--seed: \"1.5\" is not a whole number"},
      {{"--headless"}, "--headless needs --frames N"},
      {{"--headless", "--frames", "5", "--lang", "fr"}, "--lang: expected ja or en"},
      {{"--headless", "--frames", "5", "--platform", "pc"}, "--platform: expected android, ios or editor"},
      {{"--headless", "--frames", "5", "--today", "2026-02-30"}, "--today: \"2026-02-30\" is not a date"},
      {{"--headless", "--frames", "5", "--scene="}, "--scene needs a value"},
      {{"--headless", "--frames", "5", "--offline=yes"}, "--offline takes no value"},
      {{"--check", "--headless", "--frames", "5"}, "cannot be used together"},
      {{"--check", "--frames", "5"}, "--frames is only for --headless"},
  };
  for (const auto& [args, message] : cases) {
    const auto p = parse(args);
    EXPECT_NE(p.error.find(message), std::string::npos) << args.front() << "... -> \"" << p.error << "\"";
  }
}

}  // namespace
