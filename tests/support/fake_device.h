#pragma once

#include <memory>

#include "engine/core/world.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/scripted_system.h"

namespace testing_support {

// A scripted device with empty in-memory stores, wired into a world's services.
struct FakeDevice {
  eng::ScriptedSystem system;
  std::unique_ptr<eng::PreferenceStore> prefs = eng::PreferenceStore::in_memory();
  std::unique_ptr<eng::SaveStore> saves = eng::SaveStore::in_memory();

  void attach(eng::World& world) {
    world.services().system = &system;
    world.services().preferences = prefs.get();
    world.services().saves = saves.get();
  }
};

}  // namespace testing_support
