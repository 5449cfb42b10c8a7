// Stores left by a killed process, holding hostile values, or that can be read but not written: the ledger
// keeps its invariants and never wraps a count.
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "tests/game/hearts/hearts_fixture.h"

namespace {

namespace fs = std::filesystem;

class HostileStore : public HeartsFixture {};

// A kill right after the first start's log line (where a kill once left "kidouCount" = 1 without
// "todayNow"): the next start must find both keys or neither, and so grant the 88 hearts at most once.
TEST_F(HostileStore, AFirstStartKilledAtItsLogLineLeavesKidouCountWithItsDate) {
  close_stores();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    launch(kDay, false);
    world->log().set_sink([](const eng::LogLine& line) {
      if (line.text.starts_with("起動回数")) _exit(0);
    });
    world->step();
    _exit(1);  // the first start wrote no log line
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  open_stores();
  EXPECT_EQ(saves->GetInt("kidouCount", 0), 1);
  EXPECT_EQ(saves->GetDate("todayNow"), kDay);
  EXPECT_EQ(stored_heart(), 88);
  launch(kDay);
  EXPECT_EQ(ledger->Heart(), 88);
  EXPECT_TRUE(logged("///////////今日やってる"));
  EXPECT_EQ(live_named("login_e"), 0u);
}

// Counts near the ends of int's range, as a damaged or hostile store may hold them, stop at the end instead
// of wrapping (a wrapped count would be saved negative; the sanitizer build aborts on the overflow).
TEST_F(HostileStore, HeartArithmeticSaturatesOnHostileStoredValues) {
  struct Case {
    const char* name;
    std::function<void()> run;
    int expected;
  };
  const Case cases[] = {
      {"daily grant on heartCount near the top",
       [this] {
         seed_started(INT_MAX - 2, kDayBefore);
         launch(kDay);
       },
       INT_MAX},
      {"advertisement hearts on both channels",
       [this] {
         seed_started(INT_MAX - 6, kDay);
         launch(kDay);
         ledger->add_Heart();
         ledger->add_Heart2();
       },
       INT_MAX},
      {"special price on heartCount near the bottom",
       [this] {
         seed_started(INT_MIN + 3, kDay);
         launch(kDay);
         ledger->subtraction_Heart();
       },
       INT_MIN},
      {"the older edition's SaveHeart near the top",
       [this] {
         prefs->SetInt("kidou", 2);
         prefs->SetInt("SaveHeart", INT_MAX - 4);
         prefs->Save();
         launch(kDay);
       },
       INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    open_stores();
    c.run();
    EXPECT_EQ(ledger->Heart(), c.expected);
    EXPECT_EQ(label(), std::to_string(c.expected));
    EXPECT_EQ(stored_heart(), c.expected);
  }
}

// Exit codes of the read-only launch below, so the child can say which check failed.
enum ReadOnlyLaunch {
  kRead = 0,
  kWrongCount = 1,
  kNotOneLine = 2,
  kChangeLost = 3,
  kFileChanged = 4,
  kNoUser = 5
};

// A valid save that cannot be written (a read-only file, or a folder that cannot be written) is still read:
// the child sees the saved count, not a first start; changes live on in memory and one line says why.
TEST_F(HostileStore, AValidSaveThatCannotBeWrittenIsReadAndChangesStayInMemory) {
  const std::pair<const char*, bool> places[] = {{"read-only files", false}, {"read-only folder", true}};
  for (const auto& [name, folder_read_only] : places) {
    SCOPED_TRACE(name);
    world.reset();
    close_stores();
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    open_stores();
    seed_started(500, kDay);
    prefs->SetInt("kidou", 1);
    prefs->Save();
    close_stores();

    // Permissions do not bind root: the launch runs as the unprivileged "nobody" account.
    const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(dir.path(), folder_read_only ? fs::perms::all & ~fs::perms::owner_write &
                                                       ~fs::perms::group_write & ~fs::perms::others_write
                                                 : fs::perms::all);
    for (const char* file : {"save.db", "preferences.db"})
      fs::permissions(dir / file, folder_read_only ? fs::perms::all : read_only);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kNoUser);
      store_log.clear_captured();
      launch(kDay);
      if (ledger->Heart() != 500 || !logged("///////////今日やってる")) _exit(kWrongCount);
      int save_lines = 0;
      for (const auto& line : store_log.texts(eng::LogLevel::Error))
        if (line.find("save.db") != std::string::npos) ++save_lines;
      if (save_lines != 1) _exit(kNotOneLine);
      ledger->AddHeartTap();
      if (saves->GetInt("heartCount", -1) != 501 || saves->persistent()) _exit(kChangeLost);
      close_stores();
      open_stores();
      if (saves->GetInt("heartCount", -1) != 500) _exit(kFileChanged);
      _exit(kRead);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(dir.path(), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kRead);
  }
}

}  // namespace
