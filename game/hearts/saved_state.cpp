/*
 * Chooses the stores a world reads and writes, and mends or resets the start state kept in them. A
 * store handed over by the world's services wins; a missing one is replaced on its own, so a real
 * and an in-memory store can serve side by side. The mend and the reset reach their stores through
 * the same lookups as the ledger.
 */
#include "game/hearts/saved_state.h"

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/core/world_system.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/system_info.h"

namespace {

// Stand-in stores for a world that was given none. A scene change keeps them, as it keeps real stores.
class InMemoryStores : public eng::WorldSystem {
 public:
  explicit InMemoryStores(eng::World&) {}
  int stage() const override { return 1000; }
  void advance(float) override {}

  std::unique_ptr<eng::PreferenceStore> preferences = eng::PreferenceStore::in_memory();
  std::unique_ptr<eng::SaveStore> saves = eng::SaveStore::in_memory();
};

}  // namespace

eng::PreferenceStore& preference_store(eng::World& world) {
  if (eng::PreferenceStore* store = world.services().preferences) return *store;
  return *world.system<InMemoryStores>().preferences;
}

eng::SaveStore& save_store(eng::World& world) {
  if (eng::SaveStore* store = world.services().saves) return *store;
  return *world.system<InMemoryStores>().saves;
}

eng::Date local_today(eng::World& world) {
  const eng::SystemInfo* system = world.services().system;
  return system ? system->today() : eng::today_local();
}

void mend_damaged_start_keys(eng::World& world, eng::Date today) {
  eng::SaveStore& saves = save_store(world);
  // Without a heart count there is nothing to protect, so such a save stays a first start.
  const bool started_with_hearts = saves.unreadable("kidouCount") && saves.HasKey("heartCount");
  const bool date_lost = saves.unreadable("todayNow") && saves.GetInt("kidouCount", 0) != 0;
  if (!started_with_hearts && !date_lost) return;
  saves.WriteTogether([&] {
    if (started_with_hearts) saves.SetInt("kidouCount", 1);
    // This also covers both keys damaged at once: "kidouCount" then reads 0 and date_lost is
    // false, yet the date is still filled in. A readable date stays, so a new day keeps its grant.
    if (!saves.GetDate("todayNow")) saves.SetDate("todayNow", today);
  });
}

eng::Date reset_saved_state(eng::World& world) {
  eng::SaveStore& saves = save_store(world);
  eng::PreferenceStore& preferences = preference_store(world);
  saves.SetInt("heartCount", 0);
  // The 0 sends the ledger's next start into its first-launch branch, which replaces the 0 hearts
  // with 88.
  saves.SetInt("kidouCount", 0);
  preferences.SetInt("kidou", 0);
  preferences.Save();
  preferences.SetInt("SaveHeart", 0);
  preferences.Save();
  saves.SetDate("todayNow", kResetDate);
  // Written for the older edition's reader only; nothing flushes it on purpose.
  preferences.SetString("today_save", std::to_string(eng::packed_form(kResetDate)));
  // The migration runs again, but with "kidou" at 0 it moves no count.
  saves.SetBool("easyS_sumi", false);
  return kResetDate;
}
