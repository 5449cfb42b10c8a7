/*
 * Checks the save store, mainly through real files in a temporary folder: what one store object
 * writes is often read back by another opened on the same folder, so a value left only in memory
 * does not pass. The fixture owns the folder, the log and the open store. Failures are provoked
 * with a raw SQLite connection that holds the write lock, or with forked children that end or are
 * killed while writing. The log is part of the result: quiet where things go well, one error where
 * the disk is lost.
 */
#include "engine/store/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "tests/engine/store/temp_dir.h"

namespace eng {
namespace {

using SaveEntries = std::vector<std::pair<std::string, SaveStore::Value>>;

class SaveStoreTest : public ::testing::Test {
 protected:
  // The old connection must be closed first; the store returned then has nothing to go on but the
  // file. Callers assign the result back to store, which is null in between.
  std::unique_ptr<SaveStore> reopen() {
    store.reset();
    return SaveStore::open(dir.path(), log);
  }

  // Members are built from top to bottom and destroyed in reverse, so the store closes before its
  // log goes and before the folder is deleted.
  test::TempDir dir;
  Log log;
  std::unique_ptr<SaveStore> store = SaveStore::open(dir.path(), log);
};

TEST_F(SaveStoreTest, TypedValuesComeBackSortedByKey) {
  store->SetInt("heartCount", 88);
  store->SetInt("min", INT_MIN);
  store->SetBool("easyS_sumi", true);
  store->SetBool("off", false);
  store->SetDate("todayNow", Date{2017, 11, 4});
  store->SetDate("first", Date{1, 1, 1});

  store = reopen();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->entries(), (SaveEntries{{"easyS_sumi", SaveStore::Value(std::in_place_type<bool>, true)},
                                           {"first", Date{1, 1, 1}},
                                           {"heartCount", 88},
                                           {"min", INT_MIN},
                                           {"off", SaveStore::Value(std::in_place_type<bool>, false)},
                                           {"todayNow", Date{2017, 11, 4}}}));
  EXPECT_TRUE(log.captured().empty());
}

TEST_F(SaveStoreTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
  store->SetInt("heartCount", 1);
  store->SetBool("easyS_sumi", true);
  store->SetDate("todayNow", Date{2026, 12, 23});
  EXPECT_EQ(store->GetInt("missing", 8), 8);
  EXPECT_FALSE(store->GetBool("missing", false));
  EXPECT_EQ(store->GetDate("missing"), std::nullopt);
  // The type is kept with the value: an integer 1 is not a boolean true, nor a date.
  EXPECT_FALSE(store->GetBool("heartCount", false));
  EXPECT_EQ(store->GetDate("heartCount"), std::nullopt);
  EXPECT_EQ(store->GetInt("easyS_sumi", -1), -1);
  EXPECT_EQ(store->GetInt("todayNow", -1), -1);
  EXPECT_EQ(store->GetDate("todayNow"), (Date{2026, 12, 23}));

  store->SetBool("heartCount", true);  // a write of another type replaces the key
  store = reopen();
  EXPECT_EQ(store->GetInt("heartCount", -1), -1);
  EXPECT_TRUE(store->GetBool("heartCount", false));
}

TEST_F(SaveStoreTest, EveryWriteAndDeleteIsInTheFileWhenTheCallReturns) {
  store->SetInt("heartCount", 93);
  store->SetInt("kidouCount", 1);
  store->DeleteKey("kidouCount");
  // A second connection, opened while the first is still live, sees the file as it is on disk.
  Log other_log;
  auto other = SaveStore::open(dir.path(), other_log);
  EXPECT_EQ(other->GetInt("heartCount", 0), 93);
  EXPECT_FALSE(other->HasKey("kidouCount"));
  EXPECT_TRUE(other_log.captured().empty());
}

TEST_F(SaveStoreTest, KeysAreStoredVerbatim) {
  // Several of these keys would change the meaning of an SQL statement, or be mistaken for a
  // parameter, if they were pasted into its text; the empty string counts as a key like the
  // others.
  const std::vector<std::string> keys = {
      "x'); DROP TABLE save_values; --", "\"quoted\"", "it's", "?1", "日本語", ""};
  // Counting from 1 gives each key its own value and keeps 0, the default read below, from passing
  // as a stored one.
  int n = 0;
  for (const auto& key : keys) store->SetInt(key, ++n);
  store->SetInt("heartCount", 100);
  store = reopen();
  n = 0;
  for (const auto& key : keys) EXPECT_EQ(store->GetInt(key, 0), ++n) << key;
  EXPECT_EQ(store->GetInt("heartCount", 0), 100);
  EXPECT_EQ(store->entries().size(), keys.size() + 1);
}

TEST_F(SaveStoreTest, ImpossibleDatesAreClampedIntoRealOnes) {
  // 2017 is no leap year, so February 30 falls back to the 28th; year 0 is raised to year 1.
  store->SetDate("a", Date{2017, 2, 30});
  store->SetDate("b", Date{0, 1, 1});
  store = reopen();
  EXPECT_EQ(store->GetDate("a"), (Date{2017, 2, 28}));
  EXPECT_EQ(store->GetDate("b"), (Date{1, 1, 1}));
}

TEST_F(SaveStoreTest, AFailedWriteIsLoggedOnceAndTheStoreCarriesOnInMemory) {
  store->SetInt("heartCount", 10);
  // Another connection holds the write lock past the store's patience.
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &blocker), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything, so the store's next
  // write finds the file locked.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("heartCount", 11);
  store->SetInt("heartCount", 12);
  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);

  const auto errors = log.texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((dir / "save.db").string()), std::string::npos) << errors[0];
  EXPECT_FALSE(store->persistent());
  // Memory has the latest value, 12, while the file kept 10: the failed writes are not made up for
  // after the lock is gone.
  EXPECT_EQ(store->GetInt("heartCount", 0), 12);
  store = reopen();
  EXPECT_EQ(store->GetInt("heartCount", 0), 10);
}

// Keys that belong together reach the file in one transaction: a process that dies between two of the
// writes leaves neither, and one that finishes leaves both.
TEST_F(SaveStoreTest, WritesMadeTogetherAreInTheFileAllOrNone) {
  store->SetInt("heartCount", 8);
  // A SQLite connection must not be carried across fork(), so the parent closes its own and each
  // child opens another.
  store.reset();
  // The interrupted round comes first: it must leave heartCount at 8, and the finished round then
  // starts from that same file.
  for (const bool finish : {false, true}) {
    SCOPED_TRACE(finish ? "finished" : "died between the writes");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Log quiet;
      auto writer = SaveStore::open(dir.path(), quiet);
      writer->WriteTogether([&] {
        writer->SetInt("heartCount", 88);
        writer->SetInt("kidouCount", 1);
        // _exit runs no destructors, so the child neither commits nor rolls back the open
        // transaction; the next opening has to find the old values.
        if (!finish) _exit(0);
        writer->SetDate("todayNow", Date{2026, 5, 10});
      });
      // A commit that failed would have left the store in memory only, which the parent sees as
      // exit code 1. Leaving by _exit also keeps the child from deleting the parent's folder
      // through its copy of the fixture.
      _exit(writer->persistent() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    store = reopen();
    EXPECT_TRUE(log.captured().empty());
    EXPECT_EQ(store->GetInt("heartCount", -1), finish ? 88 : 8);
    EXPECT_EQ(store->GetInt("kidouCount", 0), finish ? 1 : 0);
    EXPECT_EQ(store->HasKey("todayNow"), finish);
    store.reset();
  }
}

TEST_F(SaveStoreTest, AWriteTogetherThatCannotCommitKeepsNoneOnDiskAndAllInMemory) {
  store->SetInt("heartCount", 10);
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->WriteTogether([&] {
    store->SetInt("heartCount", 88);
    store->SetInt("kidouCount", 1);
  });
  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
  EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(store->GetInt("heartCount", 0), 88);
  EXPECT_EQ(store->GetInt("kidouCount", 0), 1);
  store = reopen();
  EXPECT_EQ(store->GetInt("heartCount", 0), 10);
  EXPECT_FALSE(store->HasKey("kidouCount"));
}

TEST(SaveStoreMemory, KeepsValuesWithoutAFile) {
  auto store = SaveStore::in_memory();
  EXPECT_FALSE(store->persistent());
  store->SetInt("heartCount", 5);
  store->SetDate("todayNow", Date{2026, 1, 2});
  EXPECT_EQ(store->GetInt("heartCount", 0), 5);
  EXPECT_EQ(store->GetDate("todayNow"), (Date{2026, 1, 2}));
}

// The child writes heartCount = n+1, n+2, ... and, after each write returns, sends the value down the pipe.
[[noreturn]] void write_hearts_until_killed(const std::filesystem::path& dir, int ack_fd) {
  // Has the kernel kill this child if the test process dies first, so that no writer is left
  // running.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  Log log;
  auto store = SaveStore::open(dir, log);
  // Counting goes on from the value the last killed writer left, so the parent can check that it
  // does not fall from round to round.
  int value = store->GetInt("heartCount", 0);
  for (int i = 0; i < 1000000; ++i) {
    store->SetInt("heartCount", ++value);
    if (write(ack_fd, &value, sizeof value) != sizeof value) break;
  }
  _exit(0);
}

TEST(SaveStoreDurability, AWriterKilledAtAnyInstantLeavesTheLastFinishedWriteOrTheOneInFlight) {
  test::TempDir dir;
  std::mt19937 rng(20171104);
  std::uniform_int_distribution<int> pause_us(0, 25000);
  int last_seen = 0;
  for (int round = 0; round < 30; ++round) {
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ack[0]);
      write_hearts_until_killed(dir.path(), ack[1]);
    }
    // The parent must drop its copy of the write end: otherwise the draining loop below would not
    // see the end of the pipe and would block.
    close(ack[1]);
    // The kill falls while the writer writes: after its first write (on a loaded machine starting the child
    // and opening the store can take longer than the whole pause), at a random instant within 25 ms.
    int last_acked = -1;
    if (int v; read(ack[0], &v, sizeof v) == sizeof v) last_acked = v;
    std::this_thread::sleep_for(std::chrono::microseconds(pause_us(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped, its file locks are gone and its last acknowledgement is in the
    // pipe.
    waitpid(child, &status, 0);
    for (int v; read(ack[0], &v, sizeof v) == sizeof v;) last_acked = v;
    close(ack[0]);

    Log log;
    auto store = SaveStore::open(dir.path(), log);
    EXPECT_TRUE(log.captured().empty()) << "round " << round << ": " << log.captured()[0].text;
    EXPECT_TRUE(store->persistent());
    const int value = store->GetInt("heartCount", 0);
    EXPECT_GE(value, last_seen) << "round " << round;
    if (last_acked >= 0) {
      EXPECT_GE(value, last_acked) << "round " << round << ": a finished write was lost";
      // The kill may fall after a commit but before its acknowledgement: with 41 the last value
      // received, the file may hold 41 or 42, no other.
      EXPECT_LE(value, last_acked + 1) << "round " << round;
    }
    EXPECT_EQ(store->entries().size(), value > 0 ? 1u : 0u);
    last_seen = value;
  }
  EXPECT_GT(last_seen, 30) << "the writer hardly ran; the kills tested little";
}

}  // namespace
}  // namespace eng
