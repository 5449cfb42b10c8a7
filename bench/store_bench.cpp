// Costs of the two stores on this machine's disk: a durable save-store write, a preference flush, an open
// (with its integrity check) and a read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"

namespace {

// A fresh folder for one benchmark, removed at the end. Declare it before the store, so that the
// store is destroyed first and the folder is deleted after it.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "train-ride-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in the string itself. If it fails, path_ stays
    // empty.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The save-store keys the game keeps.
void fill_game_keys(eng::SaveStore& store) {
  store.SetInt("heartCount", 88);
  store.SetInt("kidouCount", 1);
  store.SetDate("todayNow", eng::Date{2026, 12, 23});
  store.SetBool("easyS_sumi", true);
  store.SetInt("kidou_rev", 2);
  store.SetInt("review", 0);
}

void BM_SaveStoreDurableSetInt(benchmark::State& state) {
  BenchDir dir;
  eng::Log log;
  auto store = eng::SaveStore::open(dir.path(), log);
  int hearts = 0;
  // The value changes on each pass, so no write merely repeats what is already stored.
  for (auto _ : state) store->SetInt("heartCount", ++hearts);
  // In memory the loop would time no disk write at all, so the result is reported as an error
  // instead.
  if (!store->persistent()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_SaveStoreDurableSetInt)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStoreSaveThreeKeys(benchmark::State& state) {
  BenchDir dir;
  eng::Log log;
  auto store = eng::PreferenceStore::open(dir.path(), log);
  int n = 0;
  // One pass is three changed keys and a single Save, so the time is that of the whole group, not
  // of one key.
  for (auto _ : state) {
    store->SetInt("kidou", ++n);
    store->SetInt("SaveHeart", n);
    store->SetString("today_save", std::to_string(n));
    store->Save();
  }
  if (!store->persistent()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_PreferenceStoreSaveThreeKeys)->Unit(benchmark::kMicrosecond);

void BM_SaveStoreOpenWithCheck(benchmark::State& state) {
  BenchDir dir;
  eng::Log log;
  // The temporary store is destroyed at the end of this statement, so it is closed before the
  // first timed open.
  fill_game_keys(*eng::SaveStore::open(dir.path(), log));
  for (auto _ : state) {
    // The store lives for one pass only, so closing it is timed along with the open and the read.
    auto store = eng::SaveStore::open(dir.path(), log);
    benchmark::DoNotOptimize(store->GetInt("heartCount", 8));
  }
  // The log is shared by the filling and all the opens, so a message from any of them fails the
  // benchmark.
  if (!log.captured().empty()) state.SkipWithError("open logged an error");
}
BENCHMARK(BM_SaveStoreOpenWithCheck)->Unit(benchmark::kMicrosecond);

void BM_SaveStoreGetInt(benchmark::State& state) {
  BenchDir dir;
  eng::Log log;
  auto store = eng::SaveStore::open(dir.path(), log);
  // Filled before the loop, so the read finds a stored heartCount of 88 and no write is timed.
  fill_game_keys(*store);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("heartCount", 8));
}
BENCHMARK(BM_SaveStoreGetInt);

}  // namespace
