// The heart count on disk survives a killed process, and bad store files or folders never stop the ledger.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "game/common/partners.h"
#include "game/hearts/saved_state.h"
#include "tests/game/hearts/hearts_fixture.h"

namespace {

namespace fs = std::filesystem;

class Durability : public HeartsFixture {
 protected:
  // In a child process: one launch, then advertisement hearts as fast as the store takes them, until killed.
  // The child says when its first hearts are written, so that a slow machine (a sanitizer build under load)
  // still has every kill land among the writes rather than before the launch is done.
  [[noreturn]] void add_hearts_until_killed(int ready_fd) {
    launch(kDay);
    ledger->add_Heart();
    const char ready = 1;
    (void)!write(ready_fd, &ready, 1);
    for (;;) ledger->add_Heart();
  }

  bool damaged_file_kept() const {
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
  }
};

// Each round the child starts from what the last one left (the same day: no grant) and adds 5 at a time, so
// every count it ever holds is 88 plus a multiple of 5 and never below the count it started from. Before the
// first grant is written there is no count at all.
TEST_F(Durability, AKilledProcessLeavesACountTheLedgerHeldAndAStoreThatOpens) {
  close_stores();
  std::mt19937 rng(20260510);
  std::uniform_int_distribution<int> delay_us(0, 40000);
  constexpr int kRounds = 120;
  int previous = -1;
  int rounds_with_progress = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) add_hearts_until_killed(ready[1]);
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child died before writing";
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    eng::Log log;
    auto store = eng::SaveStore::open(dir.path(), log);
    auto preferences = eng::PreferenceStore::open(dir.path(), log);
    EXPECT_TRUE(log.captured().empty()) << log.captured().front().text;
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(preferences->persistent());
    EXPECT_FALSE(damaged_file_kept());
    const int count = store->GetInt("heartCount", -1);
    if (count == -1) {
      ASSERT_EQ(previous, -1) << "a written count went missing";
    } else {
      ASSERT_GE(count, 88);
      ASSERT_EQ((count - 88) % 5, 0) << count;
      ASSERT_GE(count, previous);
      if (count > previous) ++rounds_with_progress;
      previous = count;
    }
  }
  RecordProperty("rounds_with_progress", rounds_with_progress);
  RecordProperty("final_count", previous);
  // The kills really landed while hearts were being written.
  EXPECT_GT(rounds_with_progress, kRounds / 2);
  EXPECT_GT(previous, 88 + 5 * kRounds);
}

struct BadPlace {
  const char* name;
  std::function<fs::path(const fs::path&)> make;  // returns the folder the stores are opened in
  bool on_disk;
};

class BadStorePlace : public HeartsFixture, public ::testing::WithParamInterface<BadPlace> {};

// The store moves a damaged file aside or falls back to memory, with one error line each; the ledger then
// starts as on a fresh installation and the game runs on.
TEST_P(BadStorePlace, TheLedgerStartsWithDefaults) {
  close_stores();
  const fs::path folder = GetParam().make(dir.path());
  eng::Log log;
  auto bad_prefs = eng::PreferenceStore::open(folder, log);
  auto bad_saves = eng::SaveStore::open(folder, log);
  EXPECT_FALSE(log.texts(eng::LogLevel::Error).empty());
  for (const auto& line : log.texts(eng::LogLevel::Error))
    EXPECT_NE(line.find(folder.string()), std::string::npos);
  EXPECT_EQ(bad_saves->persistent(), GetParam().on_disk);

  eng::World w;
  w.services().system = &system;
  w.services().preferences = bad_prefs.get();
  w.services().saves = bad_saves.get();
  w.instantiate_scene(scene_prefab);
  w.run_frames(3);
  heart_controller_Script* l = find_heart_ledger(w);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Heart(), 88);
  l->AddHeartTap();
  EXPECT_EQ(bad_saves->GetInt("heartCount", -1), 89);
}

INSTANTIATE_TEST_SUITE_P(Places, BadStorePlace,
                         ::testing::Values(BadPlace{"DamagedFiles",
                                                    [](const fs::path& dir) {
                                                      test::write_bytes(dir / "save.db", "heartCount=500\n");
                                                      test::write_bytes(dir / "preferences.db",
                                                                        std::string(3000, '\x7f'));
                                                      return dir;
                                                    },
                                                    true},
                                           BadPlace{"FolderThatCannotBeMade",
                                                    [](const fs::path& dir) {
                                                      test::write_bytes(dir / "plain-file", "x");
                                                      return dir / "plain-file" / "train-ride";
                                                    },
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without stores from the app, the world keeps empty ones in memory, shared by everyone and kept over a
// scene change.
class InMemoryStores : public HeartsFixture {};

TEST_F(InMemoryStores, AWorldWithoutStoresStillKeepsTheHeartsForItsLifetime) {
  eng::World w;
  w.services().system = &system;
  w.instantiate_scene(scene_prefab);
  w.step();
  ASSERT_NE(find_heart_ledger(w), nullptr);
  EXPECT_EQ(find_heart_ledger(w)->Heart(), 88);
  find_heart_ledger(w)->AddHeartTap();
  EXPECT_EQ(save_store(w).GetInt("heartCount", -1), 89);

  w.clear_scene();
  w.log().clear_captured();
  w.instantiate_scene(scene_prefab);
  w.step();
  EXPECT_EQ(find_heart_ledger(w)->Heart(), 89);
  reset_saved_state(w);
  EXPECT_EQ(preference_store(w).GetString("today_save"), "636453504000000000");
}

}  // namespace
