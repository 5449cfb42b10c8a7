// Damaged files and unusable folders, for both stores: never a crash, one error line, the game runs on.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/support/kill_at_write.h"
#include "tests/support/raw_sql.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using testing_support::run_sql;

// Looks into a store file with SQLite itself, not through a store, because opening a store may
// repair or move the file. Read-only mode also keeps a missing file from being created. The result
// stays -1 if the file cannot be opened or queried.
int count_rows(const fs::path& file, const std::string& table) {
  sqlite3* db = nullptr;
  int rows = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    sqlite3_exec(
        db, ("SELECT count(*) FROM " + table).c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<int*>(out) = std::atoi(values[0]);
          return 0;
        },
        &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

// One durable write and one read, the same for both stores.
struct Preferences {
  static constexpr const char* kFile = "preferences.db";
  static constexpr const char* kTable = "preferences";
  static std::unique_ptr<PreferenceStore> open(const fs::path& dir, Log& log) {
    return PreferenceStore::open(dir, log);
  }
  // SetInt is followed by Save because preferences are made durable by an explicit save, while the
  // save store below writes at each SetInt.
  static void put(PreferenceStore& store, int value) {
    store.SetInt("kidou", value);
    store.Save();
  }
  // -1 stands for an absent key, so the tests put other values.
  static int get(const PreferenceStore& store) { return store.GetInt("kidou", -1); }
};

struct Saves {
  static constexpr const char* kFile = "save.db";
  static constexpr const char* kTable = "save_values";
  static std::unique_ptr<SaveStore> open(const fs::path& dir, Log& log) { return SaveStore::open(dir, log); }
  static void put(SaveStore& store, int value) { store.SetInt("heartCount", value); }
  static int get(const SaveStore& store) { return store.GetInt("heartCount", -1); }
};

// Runs each test once per store. Store is one of the two adapters above, not the store class
// itself: it gives the file name, the table name and the open, put and get calls. Each test has
// its own folder, and test bodies reach the members through this-> since the base class depends on
// the type parameter.
template <class Store>
class StoreRecoveryTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir / Store::kFile; }
  // The names a damaged file is kept under, numbered from 1, such as save.db.corrupt-1.
  fs::path kept(int n) const { return dir / (std::string(Store::kFile) + ".corrupt-" + std::to_string(n)); }

  // A real store file holding many keys, closed cleanly.
  void make_real_file() {
    Log quiet;
    auto store = Store::open(dir.path(), quiet);
    // This value and the 300 keys below make the 301 values that the test of unreadable rows
    // counts on, with 5 as the one read back by get.
    Store::put(*store, 5);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(store->persistent());
    // Enough data to spread past one page: for preferences the values alone take 300 * 40 = 12000
    // bytes, so cutting the file at 4096 removes real content.
    for (int i = 0; i < 300; ++i) {
      if constexpr (std::is_same_v<Store, Saves>)
        store->SetInt("key" + std::to_string(i), i);
      else
        store->SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    if constexpr (std::is_same_v<Store, Preferences>) store->Save();
  }

  // Opening must log exactly one error naming the file, start empty, keep the bad file under `kept_as`, and
  // give a store whose writes reach a fresh file.
  void expect_recovered(const fs::path& kept_as) {
    // A log for this opening alone. Both counts are checked, so that a line of another level
    // beside the error fails too.
    Log log;
    auto store = Store::open(dir.path(), log);
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(log.captured().size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(kept_as.string()), std::string::npos) << errors[0];
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(Store::get(*store), -1);
    EXPECT_TRUE(store->persistent());
    Store::put(*store, 77);
    store.reset();

    Log again;
    store = Store::open(dir.path(), again);
    EXPECT_EQ(Store::get(*store), 77);
    EXPECT_TRUE(again.captured().empty());
  }

  test::TempDir dir;
};

using StoreKinds = ::testing::Types<Preferences, Saves>;
TYPED_TEST_SUITE(StoreRecoveryTest, StoreKinds);

TYPED_TEST(StoreRecoveryTest, DamagedFilesAreKeptAsideAndTheStoreStartsFresh) {
  std::mt19937 rng(7);
  std::string garbage(8192, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());

  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const fs::path file = this->file();
  const Case cases[] = {
      {"garbage bytes", [&] { test::write_bytes(file, garbage); }},
      {"a text file", [&] { test::write_bytes(file, "heartCount=88\n"); }},
      {"truncated to its first page",
       [&] {
         this->make_real_file();
         fs::resize_file(file, 4096);
       }},
      {"truncated inside its header",
       [&] {
         this->make_real_file();
         // SQLite's file header is 100 bytes long, so 60 leaves only part of it.
         fs::resize_file(file, 60);
       }},
      // Never left by the store, which puts only files holding its table in place.
      {"a file of zero length", [&] { test::write_bytes(file, ""); }},
      {"truncated to nothing",
       [&] {
         this->make_real_file();
         fs::resize_file(file, 0);
       }},
      {"a database holding only a foreign table",
       [&] { run_sql(file, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('x')"); }},
      {"a database holding no tables", [&] { run_sql(file, "PRAGMA user_version = 3"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts in an empty folder, so the kept file is number 1 again and nothing from the
    // case before is left beside the store's file.
    for (const auto& entry : fs::directory_iterator(this->dir.path())) fs::remove_all(entry.path());
    c.damage();
    const std::string bytes = test::read_bytes(file);
    this->expect_recovered(this->kept(1));
    EXPECT_EQ(test::read_bytes(this->kept(1)), bytes) << "the bad file must be kept as it was";
  }
}

// Rows the store did not write (another type, past the range, a date that is no date) are damage: one line
// naming the file, the keys and the copy; the copy holds the file as it was; what can be read is kept; the
// file then drops those rows, so the next start is quiet.
TYPED_TEST(StoreRecoveryTest, UnreadableRowsAreDamageButTheReadableValuesAreKept) {
  this->make_real_file();
  const std::string table = TypeParam::kTable;
  const bool saves = std::is_same_v<TypeParam, Saves>;
  // Each pair holds a row as SQL values for key, type and value, and the words the error must say
  // about it. The save list has six bad rows, of which the message names five: flag, huge,
  // kidouCount, real and todayNow. The sixth, zodd, sorts after them and shows up only as "; and 1
  // more". 1099511627776 is 2^40, past a 32-bit int.
  const std::vector<std::pair<std::string, std::string>> bad =
      saves ? std::vector<std::pair<std::string, std::string>>{{"('kidouCount', 'int', 'one')",
                                                                "\"kidouCount\": an int holding text"},
                                                               {"('real', 'int', 42.5)",
                                                                "\"real\": an int holding a real number"},
                                                               {"('huge', 'int', 1099511627776)",
                                                                "\"huge\": an int past the int range"},
                                                               {"('todayNow', 'date', '2026-02-30')",
                                                                "\"todayNow\": a date that is not a real"},
                                                               {"('flag', 'bool', 7)",
                                                                "\"flag\": a bool that is neither 0 nor 1"},
                                                               {"('zodd', 'weird', 1)", "; and 1 more)"}}
            : std::vector<std::pair<std::string, std::string>>{
                  {"('kidouText', 'int', 'five')", "\"kidouText\": an int holding something else"},
                  {"('SaveHeart', 'int', 1099511627776)", "\"SaveHeart\": an int past the int range"},
                  {"('t', 'text', 5)", "\"t\": a text holding something else"},
                  {"('odd', 'weird', 1)", "\"odd\": a value of the unknown type \"weird\""}};
  std::string insert;
  for (const auto& [row, _] : bad) insert += "INSERT INTO " + table + " VALUES " + row + ";";
  run_sql(this->file(), insert);
  // Counted now, because opening the store drops the bad rows from the file; the copy must still
  // have them all.
  const int rows_before = count_rows(this->file(), table);

  Log log;
  auto store = TypeParam::open(this->dir.path(), log);
  const auto errors = log.texts(LogLevel::Error);
  ASSERT_EQ(log.captured().size(), 1u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(this->file().string() + " is damaged"), std::string::npos) << errors[0];
  for (const auto& [_, named] : bad) EXPECT_NE(errors[0].find(named), std::string::npos) << named;
  EXPECT_NE(errors[0].find("kept a copy as " + this->kept(1).string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("keeping the 301 values it can read"), std::string::npos) << errors[0];
  EXPECT_EQ(count_rows(this->kept(1), table), rows_before) << "the copy is the file as it was";

  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(TypeParam::get(*store), 5);
  EXPECT_EQ(store->entries().size(), 301u);
  if constexpr (std::is_same_v<TypeParam, Saves>) {
    // The store remembers which keys held damaged rows: such a key reads as the default, and a new
    // write clears the mark.
    EXPECT_TRUE(store->unreadable("kidouCount"));
    EXPECT_TRUE(store->unreadable("todayNow"));
    EXPECT_FALSE(store->unreadable("heartCount"));
    EXPECT_EQ(store->GetInt("kidouCount", -1), -1);
    store->SetInt("kidouCount", 1);
    EXPECT_FALSE(store->unreadable("kidouCount"));
  }
  TypeParam::put(*store, 6);
  store.reset();

  // The first opening already dropped the bad rows, so this one must be silent and make no second
  // copy.
  Log again;
  store = TypeParam::open(this->dir.path(), again);
  EXPECT_TRUE(again.captured().empty()) << again.captured().front().text;
  EXPECT_EQ(TypeParam::get(*store), 6);
  EXPECT_FALSE(fs::exists(this->kept(2)));
}

// A first start killed at any durable step while it makes the store's file and writes to it never leaves a
// file the next start calls damaged.
TYPED_TEST(StoreRecoveryTest, AFirstStartKilledAtAnyStepLeavesNoDamage) {
  // Forks a first start and returns its exit code. With n = 0 the child runs to its end and
  // answers 100 plus the number of file steps it took; with n > 0 it is expected to end at step n
  // with code 0. The offset keeps the two outcomes apart, and -1 means the child did not exit by
  // itself.
  auto run_child = [this](int n) {
    const pid_t child = fork();
    if (child == 0) {
      testing_support::end_process_at_file_step(n, 0);
      Log quiet;
      auto store = TypeParam::open(this->dir.path(), quiet);
      TypeParam::put(*store, 1);
      // Closed before the count is taken, so the steps of closing are counted too.
      store.reset();
      // An exit code is a single byte, hence the cap at 255.
      _exit(testing_support::file_steps_so_far() > 255 ? 255 : 100 + testing_support::file_steps_so_far());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const int total = run_child(0) - 100;
  // A child that died or ended with code 0 gives a negative total and fails here.
  ASSERT_GT(total, 3);
  // A total of 155 would give code 255, which is also what a larger count is capped to, so the
  // total must stay below it to be exact.
  ASSERT_LT(total, 155);
  for (int n = 1; n <= total; ++n) {
    SCOPED_TRACE("ended at step " + std::to_string(n) + " of " + std::to_string(total));
    // The full run and each earlier round left files behind; without this the child would not be
    // making its store anew.
    for (const auto& entry : fs::directory_iterator(this->dir.path())) fs::remove_all(entry.path());
    ASSERT_EQ(run_child(n), 0);
    Log log;
    auto store = TypeParam::open(this->dir.path(), log);
    EXPECT_TRUE(log.captured().empty()) << log.captured().front().text;
    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(fs::exists(this->kept(1)));
    const int value = TypeParam::get(*store);
    // Depending on the step, the write is either absent, read as the default -1, or whole.
    EXPECT_TRUE(value == -1 || value == 1) << value;
  }
}

TYPED_TEST(StoreRecoveryTest, AFolderInPlaceOfTheFileIsMovedAside) {
  fs::create_directory(this->file());
  test::write_bytes(this->file() / "inside.txt", "keep me");
  this->expect_recovered(this->kept(1));
  EXPECT_EQ(test::read_bytes(this->kept(1) / "inside.txt"), "keep me");
}

TYPED_TEST(StoreRecoveryTest, AnEarlierKeptFileIsNeverOverwritten) {
  test::write_bytes(this->file(), "first damage");
  this->expect_recovered(this->kept(1));
  // The first recovery left a sound store under the original name; damaging that one forces a
  // second kept name.
  test::write_bytes(this->file(), "second damage");
  this->expect_recovered(this->kept(2));
  EXPECT_EQ(test::read_bytes(this->kept(1)), "first damage");
  EXPECT_EQ(test::read_bytes(this->kept(2)), "second damage");
}

TYPED_TEST(StoreRecoveryTest, AFolderThatCannotBeMadeGivesAStoreInMemory) {
  // A path below a regular file cannot be created by root either, so this test needs no change of
  // user.
  test::write_bytes(this->dir / "plain-file", "x");
  const fs::path folder = this->dir / "plain-file" / "train-ride";  // a file stands where a folder must go
  Log log;
  auto store = TypeParam::open(folder, log);
  const auto errors = log.texts(LogLevel::Error);
  ASSERT_EQ(log.captured().size(), 1u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(folder.string()), std::string::npos) << errors[0];
  EXPECT_FALSE(store->persistent());
  TypeParam::put(*store, 3);
  EXPECT_EQ(TypeParam::get(*store), 3);
  EXPECT_EQ(log.captured().size(), 1u);  // no further lines once in memory
}

// Exit codes of the check below, so a child process can report which part failed.
enum ReadOnlyCheck { kFine = 0, kNotOneError = 1, kFolderNotNamed = 2, kStillOnDisk = 3, kNoSwitch = 4 };

// Reports through its result and not through EXPECT, because a failure noted in a forked child
// would not reach the parent's test run.
template <class Store>
int open_in_read_only_folder(const fs::path& folder) {
  Log log;
  auto store = Store::open(folder, log);
  const auto errors = log.texts(LogLevel::Error);
  if (log.captured().size() != 1 || errors.size() != 1) return kNotOneError;
  if (errors[0].find(folder.string()) == std::string::npos) return kFolderNotNamed;
  Store::put(*store, 4);
  if (store->persistent() || Store::get(*store) != 4) return kStillOnDisk;
  return kFine;
}

TYPED_TEST(StoreRecoveryTest, AFolderThatCannotBeWrittenGivesAStoreInMemory) {
  const fs::path folder = this->dir / "read-only";
  fs::create_directory(folder);
  // The temporary folder is private to its owner; others need the execute bit to pass through it
  // to the read-only folder inside.
  fs::permissions(this->dir.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  if (geteuid() != 0) {
    EXPECT_EQ(open_in_read_only_folder<TypeParam>(folder), kFine);
    return;
  }
  // Permissions do not bind root: check from a child that runs as the unprivileged "nobody" account.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user id is dropped, the process has no right left to change
    // it.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(kNoSwitch);
    _exit(open_in_read_only_folder<TypeParam>(folder));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kFine);
  EXPECT_FALSE(fs::exists(folder / TypeParam::kFile));
}

// A sound file that can be read but not written gives its values; changes stay in memory, one line says so.
template <class Store>
int open_read_only_file(const fs::path& folder) {
  Log log;
  auto store = Store::open(folder, log);
  if (log.captured().size() != 1 || log.texts(LogLevel::Error).size() != 1) return kNotOneError;
  if (log.texts(LogLevel::Error)[0].find((folder / Store::kFile).string()) == std::string::npos)
    return kFolderNotNamed;
  // 5 is what make_real_file stored. A wrong value shares its code with a wrong number of log
  // lines.
  if (Store::get(*store) != 5) return kNotOneError;
  Store::put(*store, 6);
  if (store->persistent() || Store::get(*store) != 6 || log.captured().size() != 1) return kStillOnDisk;
  return kFine;
}

TYPED_TEST(StoreRecoveryTest, AFileThatCannotBeWrittenIsStillRead) {
  this->make_real_file();
  // The folder stays open to all, so the file's own permissions are the one obstacle.
  fs::permissions(this->dir.path(), fs::perms::all);
  fs::permissions(this->file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only root has to switch accounts; for another user the file's missing write bit is enough.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kNoSwitch);
    _exit(open_read_only_file<TypeParam>(this->dir.path()));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kFine);
  // Gives the owner's write permission back, so that the opening below is an ordinary one. It must
  // find 5, as the child's 6 stayed in memory.
  fs::permissions(this->file(), fs::perms::owner_all);
  Log log;
  EXPECT_EQ(TypeParam::get(*TypeParam::open(this->dir.path(), log)), 5) << "the file is as it was";
}

}  // namespace
}  // namespace eng
