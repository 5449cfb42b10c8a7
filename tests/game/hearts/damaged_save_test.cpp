// A save the store finds damaged (rows it cannot read, an empty file, a file of another program) never passes
// for a first start or a new day over the values that can still be read, and a kill at any step of the older
// edition's move leaves a state the next start completes.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/game/hearts/hearts_fixture.h"
#include "tests/support/kill_at_write.h"
#include "tests/support/raw_sql.h"

namespace {

namespace fs = std::filesystem;

using testing_support::run_sql;

class DamagedSave : public HeartsFixture {
 protected:
  std::vector<std::string> save_errors() const {
    std::vector<std::string> out;
    for (const auto& line : store_log.texts(eng::LogLevel::Error))
      if (line.find("save.db") != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(DamagedSave, TheLedgerKeepsWhatCanBeReadAndGrantsNothingForTheDamage) {
  struct Case {
    const char* name;
    const char* sql;  // run on a save of 42 hearts, started on `last`; empty: `file` replaces the file
    eng::Date last;
    std::function<void(const fs::path&)> file;
    int hearts;  // after the launch on kDay
    bool popup;  // the daily popup shows
  };
  const Case cases[] = {
      // A text first-start mark beside a valid count: not a first start, the 42 stays.
      {"kidouCount of text",
       "REPLACE INTO save_values VALUES ('kidouCount', 'int', 'one')",
       kDay,
       {},
       42,
       false},
      {"kidouCount of text and no date",
       "REPLACE INTO save_values VALUES ('kidouCount', 'int', 'one'); DELETE FROM save_values WHERE key = "
       "'todayNow'",
       kDay,
       {},
       42,
       false},
      // The readable date still says yesterday: the day's grant is real.
      {"kidouCount of text, started yesterday",
       "REPLACE INTO save_values VALUES ('kidouCount', 'int', 'one')",
       kDayBefore,
       {},
       47,
       true},
      // A date that cannot be read grants no day.
      {"todayNow of text",
       "REPLACE INTO save_values VALUES ('todayNow', 'date', 'yesterday')",
       kDayBefore,
       {},
       42,
       false},
      {"todayNow of an integer",
       "REPLACE INTO save_values VALUES ('todayNow', 'date', 20260509)",
       kDayBefore,
       {},
       42,
       false},
      // A count that cannot be read reads as the default, as an absent one does; the copy keeps it.
      {"heartCount of text",
       "REPLACE INTO save_values VALUES ('heartCount', 'int', '42')",
       kDay,
       {},
       8,
       false},
      {"heartCount real", "REPLACE INTO save_values VALUES ('heartCount', 'int', 42.0)", kDay, {}, 8, false},
      {"heartCount of 2^40",
       "REPLACE INTO save_values VALUES ('heartCount', 'int', 1099511627776)",
       kDay,
       {},
       8,
       false},
      // Nothing of the save can be read: a first start, said aloud.
      {"a file of zero length", "", kDay, [](const fs::path& f) { test::write_bytes(f, ""); }, 88, true},
      {"a file holding only a foreign table", "", kDay,
       [](const fs::path& f) {
         fs::remove(f);
         run_sql(f, "CREATE TABLE scores (player TEXT, points INTEGER)");
       },
       88, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();
    close_stores();
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    open_stores();
    seed_started(42, c.last);
    close_stores();
    if (c.file)
      c.file(dir / "save.db");
    else
      run_sql(dir / "save.db", c.sql);
    const std::string damaged = test::read_bytes(dir / "save.db");

    store_log.clear_captured();
    launch(kDay);
    ASSERT_EQ(save_errors().size(), 1u);
    EXPECT_NE(save_errors()[0].find("is damaged"), std::string::npos) << save_errors()[0];
    EXPECT_NE(save_errors()[0].find("save.db.corrupt-1"), std::string::npos) << save_errors()[0];
    EXPECT_TRUE(fs::exists(dir / "save.db.corrupt-1"));
    if (c.file) {
      EXPECT_EQ(test::read_bytes(dir / "save.db.corrupt-1"), damaged);
    }
    EXPECT_EQ(ledger->Heart(), c.hearts);
    EXPECT_EQ(live_named("login_e"), c.popup ? 1u : 0u);
    ledger->AddHeartTap();
    EXPECT_EQ(stored_heart(), c.hearts + 1);

    // The next start reads a sound store: no line, no second copy, the count as left.
    store_log.clear_captured();
    launch(kDay);
    EXPECT_TRUE(save_errors().empty()) << save_errors().front();
    EXPECT_FALSE(fs::exists(dir / "save.db.corrupt-2"));
    EXPECT_EQ(ledger->Heart(), c.hearts + 1);
  }
}

// The older edition's move, killed at every durable step it takes (and the start and the close after it): the
// next start always ends with the moved count and the older edition's keys cleared together, so "SaveHeart"
// is never left at its old value beside a cleared "kidou".
TEST_F(DamagedSave, TheOlderEditionsMoveKilledAtEveryStepIsCompletedByTheNextStart) {
  auto seed_older_edition = [this] {
    world.reset();
    close_stores();
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    open_stores();
    prefs->SetInt("kidou", 5);
    prefs->SetInt("SaveHeart", 12);
    prefs->Save();
    close_stores();
  };
  // In a child: one launch and a clean close, ended at file step `n` (0: never). Exits with 0 when it was
  // ended, 1 when it ran to the end; a pipe gets the number of steps a full run takes.
  auto run_child = [this](int n, int steps_fd) {
    const pid_t child = fork();
    if (child == 0) {
      testing_support::end_process_at_file_step(n, 0);
      launch(kDay);
      world.reset();
      close_stores();
      const int steps = testing_support::file_steps_so_far();
      (void)!write(steps_fd, &steps, sizeof steps);
      _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };

  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  seed_older_edition();
  ASSERT_EQ(run_child(0, pipe_fds[1]), 1);
  int total = 0;
  ASSERT_EQ(read(pipe_fds[0], &total, sizeof total), static_cast<ssize_t>(sizeof total));
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  ASSERT_GT(total, 10) << "the move should take several durable steps";

  for (int n = 1; n <= total; ++n) {
    SCOPED_TRACE("ended at step " + std::to_string(n) + " of " + std::to_string(total));
    seed_older_edition();
    ASSERT_EQ(run_child(n, -1), 0);

    store_log.clear_captured();
    open_stores();
    EXPECT_TRUE(store_log.captured().empty()) << store_log.captured().front().text;
    if (prefs->GetInt("kidou", -1) == 0) {
      EXPECT_EQ(prefs->GetInt("SaveHeart", -1), 8);
    }
    close_stores();

    launch(kDay);
    EXPECT_EQ(ledger->Heart(), 22);
    EXPECT_EQ(stored_heart(), 22);
    EXPECT_EQ(prefs->GetInt("kidou", -1), 0);
    EXPECT_EQ(prefs->GetInt("SaveHeart", -1), 8);
    EXPECT_EQ(saves->GetInt("kidouCount", -1), 1);
    EXPECT_EQ(saves->GetDate("todayNow"), kDay);
    EXPECT_TRUE(saves->GetBool("easyS_sumi", false));
    EXPECT_EQ(live_named("login_e"), 0u);
  }
  RecordProperty("steps", total);
}

}  // namespace
