/*
 * Checks how the desktop system finds the player's language, answers for platform, network and
 * date, and hands links to an external opener program. Language tests go from locale names to the
 * environment variables that supply them. Link tests start with the filter that decides what may
 * be opened, then run real shell scripts as the opener and look at what they received or how they
 * exited. The scripts run as separate processes, so those tests wait on files or on a time limit.
 */
#include "engine/system/desktop_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/engine/store/temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The language part is matched without regard to case, and whatever follows it, such as "_JP",
// "-Hans", ".UTF-8" or "@euro", is ignored. "C", "POSIX" and an empty name give English, while a
// code that isn't known gives "Unknown".
TEST(DesktopSystem, LanguageFromTheLocaleName) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja_JP.UTF-8", "Japanese"}, {"ja", "Japanese"},  {"JA_jp", "Japanese"},
      {"en_GB.UTF-8", "English"},  {"C", "English"},    {"C.UTF-8", "English"},
      {"POSIX", "English"},        {"", "English"},     {"fr_FR@euro", "French"},
      {"zh-Hans", "Chinese"},      {"de_DE", "German"}, {"xx_YY", "Unknown"},
  };
  for (const auto& [locale, name] : cases)
    EXPECT_EQ(DesktopSystem::language_from_locale(locale), name) << locale;
}

// Sets an environment variable for one scope and puts the former state back at the end; a null
// value unsets it. The name is kept as a bare pointer, so it must outlive the object, as the
// string literals used here do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied at once, because the setenv or unsetenv that follows may invalidate the pointer
    // getenv returned.
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was set but empty is restored as empty, and one that was not set is removed
  // again.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The order is LC_ALL, LC_MESSAGES, LANG. A variable set to an empty string is passed over like an
// unset one, as the second case shows; with none set the answer is English.
TEST(DesktopSystem, LanguageComesFromTheFirstLocaleVariableSet) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "Japanese"},
      {"", "ja_JP.UTF-8", "en_US.UTF-8", "Japanese"},
      {nullptr, nullptr, "ja_JP.UTF-8", "Japanese"},
      {nullptr, "fr_FR.UTF-8", "ja_JP.UTF-8", "French"},
      {nullptr, nullptr, nullptr, "English"},
  };
  for (const auto& c : cases) {
    // All three are set or cleared in each round, so the locale of the machine running the test
    // can't leak into a case.
    ScopedEnv all("LC_ALL", c.lc_all), messages("LC_MESSAGES", c.lc_messages), lang("LANG", c.lang);
    EXPECT_EQ(DesktopSystem().language(), c.expected) << c.expected;
  }
}

TEST(DesktopSystem, AnswersForThisMachine) {
  DesktopSystem system;
  EXPECT_EQ(system.platform(), Platform::Other);
  system.set_platform(Platform::Editor);
  EXPECT_EQ(system.platform(), Platform::Editor);
  EXPECT_EQ(system.reachability(), Reachability::ViaLocalArea);
  const Date today = system.today();
  // Midnight may pass between the two readings of the clock. The second half accepts a date
  // exactly one day behind.
  EXPECT_TRUE(today == today_local() || to_ticks(today) + kTicksPerDay == to_ticks(today_local()));
}

TEST(DesktopSystem, OnlyWebAndStoreLinksAreOpenable) {
  for (const char* good : {"https://example.com/privacy", "http://example.com", "HTTPS://EXAMPLE.COM",
                           "market://details?id=com.example.train", "itms-apps://itunes.apple.com/app/id123"})
    EXPECT_TRUE(DesktopSystem::is_openable_url(good)) << good;
  for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "example.com",
                          "--help https://example.com", "-https://x", "mailto:a@example.com",
                          "ftp://example.com", "https:/example.com", " https://example.com"})
    EXPECT_FALSE(DesktopSystem::is_openable_url(bad)) << bad;
}

// An opener that writes its argument count and arguments, one per line, to a file.
class OpenerTest : public ::testing::Test {
 protected:
  // The script writes to "args.tmp" and then renames it to "args". As received() waits for "args"
  // to exist, it can't read a half-written file.
  void SetUp() override {
    test::write_bytes(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + (dir / "args.tmp").string() +
                                  "'\nmv '" + (dir / "args.tmp").string() + "' '" + args.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
  }

  // What the opener received, once it has run (it runs on its own, unwaited).
  std::string received() const {
    // Waits at most 500 * 10 ms = 5 s. If the opener never ran, the result is an empty string and
    // the caller's comparison fails.
    for (int i = 0; i < 500 && !fs::exists(args); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return test::read_bytes(args);
  }

  // Must stay first: members are initialised in order of declaration, and the two paths below are
  // built from it.
  test::TempDir dir;
  fs::path opener = dir / "fake-opener";
  fs::path args = dir / "args";
};

TEST_F(OpenerTest, TheLinkReachesTheOpenerAsOneArgumentWithoutAShell) {
  const fs::path planted = dir / "planted";
  // Spaces, a semicolon, "$(...)", quotes, a pipe and backticks: had a shell read this link, one
  // of the touch commands could create the planted file. The opener must instead count one
  // argument and print it unchanged.
  const std::string url = "https://example.com/a b;touch " + planted.string() + " $(touch " +
                          planted.string() + ") '\"&|`touch " + planted.string() + "`";
  DesktopSystem system(opener.string());
  ASSERT_TRUE(system.open_url(url));
  EXPECT_EQ(received(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(planted));
}

TEST_F(OpenerTest, OtherLinksAreRefusedWithoutStartingTheOpener) {
  DesktopSystem system(opener.string());
  EXPECT_FALSE(system.open_url("file:///etc/passwd"));
  EXPECT_FALSE(system.open_url("--version"));
  // One accepted link is needed for received() to have a file to wait for.
  EXPECT_TRUE(system.open_url("market://details?id=com.example.train"));  // the first link it may pass on
  EXPECT_EQ(received(), "1\nmarket://details?id=com.example.train\n");
}

TEST(DesktopSystemOpener, AMissingOpenerIsAFailure) {
  DesktopSystem system("train-ride-no-such-opener");
  EXPECT_FALSE(system.open_url("https://example.com"));
}

// The opener's exit answers for the link: xdg-open fails at once when nothing can open a store link.
TEST(DesktopSystemOpener, AFailingOpenerIsAFailureAndOneStillRunningHandedTheLinkOn) {
  test::TempDir dir;
  struct Case {
    const char* name;
    const char* script;
    bool opened;
  };
  const Case cases[] = {
      {"fails", "exit 4", false}, {"succeeds", "exit 0", true}, {"runs on", "sleep 2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // "opener-runs on" has a space in it, so the program's path must also be used as it is,
    // without splitting.
    const fs::path opener = dir / (std::string("opener-") + c.name);
    test::write_bytes(opener, std::string("#!/bin/sh\n") + c.script + "\n");
    fs::permissions(opener, fs::perms::owner_all);
    // The limit of 300 ms lies between the scripts: the two that exit at once are judged by their
    // exit code, while "sleep 2" is still running when time is up and counts as opened.
    DesktopSystem system(opener.string(), std::chrono::milliseconds(300));
    EXPECT_EQ(system.open_url("market://details?id=com.example.train"), c.opened);
  }
}

}  // namespace
}  // namespace eng
