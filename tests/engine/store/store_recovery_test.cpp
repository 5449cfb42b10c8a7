// Damaged files and unusable folders, for both stores: never a crash, one error line, the game runs on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "tests/engine/store/temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// One durable write and one read, the same for both stores.
struct Preferences {
  static constexpr const char* kFile = "preferences.db";
  static std::unique_ptr<PreferenceStore> open(const fs::path& dir, Log& log) {
    return PreferenceStore::open(dir, log);
  }
  // SetInt and Save are both called, so the value is on disk before the store closes. get()
  // answers -1 for a missing key, and no test writes -1, so a lost value can't pass for a stored
  // one.
  static void put(PreferenceStore& store, int value) {
    store.SetInt("kidou", value);
    store.Save();
  }
  static int get(const PreferenceStore& store) { return store.GetInt("kidou", -1); }
};

// Same shape as Preferences, but put() makes no separate save call: the reopening in
// expect_recovered finds the value only if SetInt alone brings it to the file.
struct Saves {
  static constexpr const char* kFile = "save.db";
  static std::unique_ptr<SaveStore> open(const fs::path& dir, Log& log) { return SaveStore::open(dir, log); }
  static void put(SaveStore& store, int value) { store.SetInt("heartCount", value); }
  static int get(const SaveStore& store) { return store.GetInt("heartCount", -1); }
};

// Runs each test once per store. Store supplies the file name and the open, put and get calls, so
// the test bodies hold no store-specific code. As the base class depends on a template parameter,
// tests must reach its members through `this->`.
template <class Store>
class StoreRecoveryTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir / Store::kFile; }
  // Name expected for the n-th damaged file set aside, in the same folder: for the save store,
  // kept(1) is "save.db.corrupt-1".
  fs::path kept(int n) const { return dir / (std::string(Store::kFile) + ".corrupt-" + std::to_string(n)); }

  // A real store file holding many keys, closed cleanly.
  void make_real_file() {
    Log quiet;
    auto store = Store::open(dir.path(), quiet);
    Store::put(*store, 5);
    // A fatal assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(store->persistent());
    // The file must be longer than the sizes the tests cut it to, as resize_file would otherwise
    // lengthen it. For preferences the values alone come to 300 * 40 = 12000 bytes, well over
    // 4096.
    for (int i = 0; i < 300; ++i) {
      if constexpr (std::is_same_v<Store, Saves>)
        store->SetInt("key" + std::to_string(i), i);
      else
        store->SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    // The loop's strings went in without put(), so they need their own Save before the store
    // closes at the end of this function.
    if constexpr (std::is_same_v<Store, Preferences>) store->Save();
  }

  // Opening must log exactly one error naming the file, start empty, keep the bad file under `kept_as`, and
  // give a store whose writes reach a fresh file.
  void expect_recovered(const fs::path& kept_as) {
    Log log;
    auto store = Store::open(dir.path(), log);
    const auto errors = log.texts(LogLevel::Error);
    // One captured line in total and one error together prove that no warning or other line came
    // with the error.
    ASSERT_EQ(log.captured().size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(kept_as.string()), std::string::npos) << errors[0];
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(Store::get(*store), -1);
    EXPECT_TRUE(store->persistent());
    Store::put(*store, 77);
    // Close the first store before the second opens. Without this, the assignment below would run
    // open() while the old store was still alive, and the value could be read before the file was
    // closed.
    store.reset();

    // A separate log keeps the first opening's error out of the count. Its staying empty shows
    // that the replacement file is sound and recovery doesn't repeat.
    Log again;
    store = Store::open(dir.path(), again);
    EXPECT_EQ(Store::get(*store), 77);
    EXPECT_TRUE(again.captured().empty());
  }

  test::TempDir dir;
};

using StoreKinds = ::testing::Types<Preferences, Saves>;
// Instantiates every TYPED_TEST of the suite for both entries of StoreKinds.
TYPED_TEST_SUITE(StoreRecoveryTest, StoreKinds);

TYPED_TEST(StoreRecoveryTest, DamagedFilesAreKeptAsideAndTheStoreStartsFresh) {
  // The fixed seed gives the same garbage on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string garbage(8192, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());

  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  // A local copy which the lambdas capture by reference. It must outlive the loop that calls them.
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
         fs::resize_file(file, 60);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty folder. A "corrupt-1" file left by the case before would push the
    // next damaged file to "corrupt-2", and the check of kept(1) would fail.
    for (const auto& entry : fs::directory_iterator(this->dir.path())) fs::remove_all(entry.path());
    c.damage();
    // Read before the store opens, since recovery moves this file away and puts a fresh one in its
    // place.
    const std::string bytes = test::read_bytes(file);
    this->expect_recovered(this->kept(1));
    EXPECT_EQ(test::read_bytes(this->kept(1)), bytes) << "the bad file must be kept as it was";
  }
}

// What blocks the path here is a folder, so it has to be moved whole: the file inside must turn up
// unchanged under the kept name.
TYPED_TEST(StoreRecoveryTest, AFolderInPlaceOfTheFileIsMovedAside) {
  fs::create_directory(this->file());
  test::write_bytes(this->file() / "inside.txt", "keep me");
  this->expect_recovered(this->kept(1));
  EXPECT_EQ(test::read_bytes(this->kept(1) / "inside.txt"), "keep me");
}

TYPED_TEST(StoreRecoveryTest, AnEarlierKeptFileIsNeverOverwritten) {
  test::write_bytes(this->file(), "first damage");
  this->expect_recovered(this->kept(1));
  // By now a working store file from the first recovery stands here. Overwriting it forces a
  // second recovery while "corrupt-1" is taken, so the next free number, 2, must be used.
  test::write_bytes(this->file(), "second damage");
  this->expect_recovered(this->kept(2));
  EXPECT_EQ(test::read_bytes(this->kept(1)), "first damage");
  EXPECT_EQ(test::read_bytes(this->kept(2)), "second damage");
}

TYPED_TEST(StoreRecoveryTest, AFolderThatCannotBeMadeGivesAStoreInMemory) {
  // An ordinary file can't have children, so making the folder fails for every user, root
  // included. This test therefore needs no change of account, unlike the permission tests below.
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

// Reports by return value instead of by test assertions, because it may run in a forked child,
// whose recorded failures would never reach the parent's test report. The write must still be
// readable from the store while persistent() is false.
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
  // The temporary folder is made for its owner only. Others need the execute bit on it to reach
  // the folder inside, or the child would fail on the path and not on the missing write
  // permission.
  fs::permissions(this->dir.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  // Read and execute without write: the folder can be entered and listed, but no file can be
  // created in it.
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
    // The group must change first, since after setuid the process no longer has the right to
    // change it. _exit skips destructors and exit handlers, so the child doesn't delete the
    // temporary folder that the parent still uses.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(kNoSwitch);
    _exit(open_in_read_only_folder<TypeParam>(folder));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // False when a signal ended the child, so a crash inside the store fails the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kFine);
  // Checked as root, who can see into the folder whatever its mode: nothing was left on disk.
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
  // 5 is the value make_real_file stored, so the file's content was really loaded and not replaced
  // by an empty store.
  if (Store::get(*store) != 5) return kNotOneError;
  Store::put(*store, 6);
  // The log is counted again after the write: a change that stays in memory must not add a second
  // line.
  if (store->persistent() || Store::get(*store) != 6 || log.captured().size() != 1) return kStillOnDisk;
  return kFine;
}

TYPED_TEST(StoreRecoveryTest, AFileThatCannotBeWrittenIsStillRead) {
  this->make_real_file();
  // With the folder open to everyone, only the file's own mode stands in the way of writing.
  fs::permissions(this->dir.path(), fs::perms::all);
  fs::permissions(this->file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child is forked for every user, but changes account only when it is root, whom the
    // file's mode would not stop.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kNoSwitch);
    _exit(open_read_only_file<TypeParam>(this->dir.path()));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kFine);
  // Give the owner write access again, so that this last opening is an ordinary one. It must find
  // 5 and not the 6 the child set in memory.
  fs::permissions(this->file(), fs::perms::owner_all);
  Log log;
  EXPECT_EQ(TypeParam::get(*TypeParam::open(this->dir.path(), log)), 5) << "the file is as it was";
}

}  // namespace
}  // namespace eng
