/*
 * Checks the runner's command-line parser by calling it in-process with argument lists and reading
 * back the options and error text it returns, so no game is started. One test keeps three lists of
 * option names equal: the parser's own table, the usage text and the README's runner block. The
 * others feed in command lines, good ones compared field by field and bad ones by a piece of their
 * error message. An empty error means the line was accepted, so it is checked before the options
 * of a longer command line are read.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

app::ParsedOptions parse(std::vector<std::string> args) {
  return app::parse_options(args);
}

// Collects each distinct option name in a text, whatever surrounds it. The match ends at the first
// character that is not a small letter or a dash, so "--seed=42" gives "--seed", and a Markdown
// rule "---" gives nothing because a letter must follow the two dashes. Repeats collapse in the
// set.
std::set<std::string> option_names_in(const std::string& text) {
  static const std::regex option("--[a-z][a-z-]*");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  return names;
}

std::set<std::string> table_names() {
  std::set<std::string> names;
  // Builds owned strings with emplace, as a string_view does not convert to std::string
  // implicitly, so that the result compares directly with the set from option_names_in.
  for (std::string_view name : app::option_names()) names.emplace(name);
  return names;
}

// The README's block of the runner's command lines, from the section's first ```sh to its closing fence.
std::string readme_runner_block() {
  std::ifstream in(std::filesystem::path(TRAIN_RIDE_SOURCE_DIR) / "README.md");
  std::stringstream all;
  all << in.rdbuf();
  const std::string readme = all.str();
  const size_t section = readme.find("## The headless runner");
  const size_t open = readme.find("```sh\n", section);
  // The opening "```sh" and its newline are 6 characters. A search from open itself would find the
  // opening fence again and give an empty block.
  const size_t close = readme.find("```", open + 6);
  // A README that cannot be read ends here too: its text is empty, so the heading is not found.
  // The caller takes the empty result as a failure.
  if (section == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
  return readme.substr(open, close - open);
}

TEST(Options, TheUsageAndTheReadmeListTheOptionsOfTheTable) {
  const std::set<std::string> table = table_names();
  // Guards the comparisons below, since an empty table would equal a usage text that names no
  // options.
  ASSERT_TRUE(table.contains("--headless"));
  // Equality works both ways: an option missing from the usage fails, and so does a name the usage
  // mentions but the table lacks.
  EXPECT_EQ(option_names_in(app::usage()), table);
  // The README shows --help and --version with the window game; its runner block shows every other option.
  std::set<std::string> runner = table;
  runner.erase("--help");
  runner.erase("--version");
  const std::string block = readme_runner_block();
  ASSERT_FALSE(block.empty()) << "no ```sh block under \"## The headless runner\" in README.md";
  EXPECT_EQ(option_names_in(block), runner);
}

TEST(Options, ReadsAHeadlessRun) {
  // Mixes the two spellings of a value, "--seed=42" and "--frames 600", in one command line.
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
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(o.today, (eng::Date{2026, 12, 23}));
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.dump_state, "out.json");
  EXPECT_EQ(o.content_dir, "c");

  // From here to the height, options that the command line left out must hold their defaults.
  EXPECT_EQ(o.events, "");
  EXPECT_EQ(o.ads, app::AdsMode::Fill);
  EXPECT_EQ(o.consent, app::ConsentMode::NotRequired);
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 720);

  EXPECT_EQ(parse({"--headless", "--frames", "1", "--lang", "en"}).options.language, "English");
  EXPECT_EQ(parse({"--check"}).options.mode, app::Options::Mode::Check);
  EXPECT_EQ(parse({}).options.mode, app::Options::Mode::Window);
  EXPECT_FALSE(parse({}).options.content_dir.empty());
  EXPECT_EQ(parse({"--version"}).options.mode, app::Options::Mode::Version);
  // The version mode wins over --headless, even without the --frames a headless run needs.
  EXPECT_EQ(parse({"--headless", "--version"}).options.mode, app::Options::Mode::Version);
}

TEST(Options, ReadsEventsServiceModesAndScreenSize) {
  struct Case {
    std::vector<std::string> args;
    std::string events;
    app::AdsMode ads;
    app::ConsentMode consent;
    int width, height;
  };
  using A = app::AdsMode;
  using C = app::ConsentMode;
  // Each row gives the extra arguments, then all five expected values, so a row also shows that
  // options it does not set keep their defaults. 64x8192 sits on both size limits, which are
  // inclusive, and 720x1280 shows that width comes first.
  const Case cases[] = {
      {{"--events", "e.jsonl"}, "e.jsonl", A::Fill, C::NotRequired, 1280, 720},
      {{"--ads", "fill", "--consent", "not-required"}, "", A::Fill, C::NotRequired, 1280, 720},
      {{"--ads", "fail", "--consent", "required"}, "", A::Fail, C::Required, 1280, 720},
      {{"--ads=no-fill", "--consent=obtained"}, "", A::NoFill, C::Obtained, 1280, 720},
      {{"--ads", "closed-early", "--consent", "update-error"}, "", A::ClosedEarly, C::UpdateError, 1280, 720},
      {{"--consent", "form-error", "--size", "1920x1080"}, "", A::Fill, C::FormError, 1920, 1080},
      {{"--size", "64x8192"}, "", A::Fill, C::NotRequired, 64, 8192},
      {{"--size=720x1280"}, "", A::Fill, C::NotRequired, 720, 1280},
  };
  for (const Case& c : cases) {
    // --events and --size are refused outside a headless run, and a headless run needs --frames,
    // so every row starts from this valid base.
    std::vector<std::string> args = {"--headless", "--frames", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto p = parse(args);
    ASSERT_EQ(p.error, "") << c.args.front();
    EXPECT_EQ(p.options.events, c.events) << c.args.front();
    EXPECT_EQ(p.options.ads, c.ads) << c.args.front();
    EXPECT_EQ(p.options.consent, c.consent) << c.args.front();
    EXPECT_EQ(p.options.width, c.width) << c.args.front();
    EXPECT_EQ(p.options.height, c.height) << c.args.front();
  }
  // The window game takes the service modes too (its desktop services follow them).
  const auto window = parse({"--consent", "required", "--ads", "closed-early"});
  ASSERT_EQ(window.error, "");
  EXPECT_EQ(window.options.mode, app::Options::Mode::Window);
  EXPECT_EQ(window.options.consent, C::Required);
  EXPECT_EQ(window.options.ads, A::ClosedEarly);
}

TEST(Options, RejectsBadCommandLines) {
  // Messages are fragments, matched anywhere in the error. A following option is not taken as a
  // value, so "--frames --seed" lacks one, while "-5" is taken and then refused as a number. An
  // empty value, as in "--scene=", counts as missing. 2026-02-30 has the right form but is no
  // calendar day, and 63 and 8193 lie one step outside the size limits.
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
      {{"--headless", "--frames", "5", "--ads", "sometimes"},
       "--ads: expected fill, fail, no-fill, closed-early, found \"sometimes\""},
      {{"--headless", "--frames", "5", "--ads", "Fill"}, "--ads: expected"},
      {{"--headless", "--frames", "5", "--consent", "yes"},
       "--consent: expected not-required, required, obtained, update-error, form-error, found \"yes\""},
      {{"--headless", "--frames", "5", "--consent"}, "--consent needs a value"},
      {{"--headless", "--frames", "5", "--events"}, "--events needs a value"},
      {{"--headless", "--frames", "5", "--size", "1280"}, "--size: \"1280\" is not WxH"},
      {{"--headless", "--frames", "5", "--size", "1280x"}, "--size: \"1280x\" is not WxH"},
      {{"--headless", "--frames", "5", "--size", "63x720"}, "each side from 64 to 8192"},
      {{"--headless", "--frames", "5", "--size", "1280x8193"}, "--size: \"1280x8193\""},
      {{"--headless", "--frames", "5", "--size", "-640x480"}, "--size: \"-640x480\""},
      {{"--headless", "--frames", "5", "--size", "640X480"}, "--size: \"640X480\""},
      {{"--script", "s.txt"}, "--script is only for --headless"},
      {{"--size", "640x480"}, "--size is only for --headless"},
      {{"--events", "e.jsonl"}, "--events is only for --headless"},
  };
  for (const auto& [args, message] : cases) {
    const auto p = parse(args);
    // A command line that is wrongly accepted fails here as well, because its empty error contains
    // no message. EXPECT lets the remaining rows run.
    EXPECT_NE(p.error.find(message), std::string::npos) << args.front() << "... -> \"" << p.error << "\"";
  }
}

}  // namespace
