/*
 * Sets up a world for ride tests: SetUp connects the scripted system and starts sound recording,
 * then build() composes one scene, loads it and looks up the ride controller. A test calls build()
 * itself, because ride stays null until then. The landscape pieces and trains are prefabs held by
 * the fixture, and the controller's fields receive only pointers to them.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/core/world.h"
#include "engine/system/scripted_system.h"
#include "game/common/partners.h"
#include "game/ride/GameControllerScript.h"
#include "tests/support/prefab_builder.h"

// A small ride scene: the script folder, a canvas, the status label, the ride controller with one landscape
// variant (tagged pieces) and a few trains, and optionally the lever.
class RideFixture : public ::testing::Test {
 protected:
  using Builder = testing_support::PrefabBuilder;

  void SetUp() override {
    world.services().system = &system;
    system.set_language("Japanese");
    world.set_record_sounds(true);
  }

  // Takes over the built prefab and returns its address, which stays valid while later ones are
  // added. The builder is left moved-from, so callers pass it with std::move and don't use it
  // again.
  const eng::Prefab* keep(Builder b) {
    templates.push_back(std::move(b.prefab()));
    return &templates.back();
  }

  const eng::Prefab* piece(const std::string& tag) {
    Builder b(tag);
    b.tag(tag);
    return keep(std::move(b));
  }

  // Numbers the names from zero, so trains("s", 38) gives s0 to s37, all with one tag. Tests tell
  // the two kinds apart by the first letter of the name.
  std::vector<const eng::Prefab*> trains(const std::string& prefix, int count) {
    std::vector<const eng::Prefab*> out;
    for (int i = 0; i < count; ++i) {
      Builder b(prefix + std::to_string(i));
      b.tag("densha_0");
      out.push_back(keep(std::move(b)));
    }
    return out;
  }

  // Builds and loads the scene; the first frame has not run yet.
  void build(bool with_lever = false, float lever_height = 0.9f) {
    Builder scene("_ScriptFolder");
    scene.audio().behaviour("Audio_Controller").behaviour("LocalizationController");
    // The index is saved because the controller's canvas field refers to the node by it. Calls
    // such as canvas() and text() apply to the node added last, so their order matters.
    const int canvas = scene.node("Canvas", -1);
    scene.canvas();
    const int label = scene.node("Test_Text", -1);
    scene.text();
    scene.node("BgController", -1);
    using V = eng::FieldValue;
    auto list = [&](const char* tag) { return V{std::vector<const eng::Prefab*>{piece(tag)}}; };
    scene.behaviour("GameControllerScript", {{"canvas", V{eng::NodeRef{canvas}}},
                                             {"Test_Text_Obj", V{eng::NodeRef{label}}},
                                             {"bg_kirikae", V{0LL}},
                                             {"zairaisen", V{trains("z", 83)}},
                                             {"shinkansen", V{trains("s", 38)}},
                                             {"bg_5_1_kirikae", list("bg05_1")},
                                             {"bg_5_2_kirikae", list("bg05_2")},
                                             {"bg_4_1_kirikae", list("bg04_1")},
                                             {"bg_4_2_kirikae", list("bg04_2")},
                                             {"bg_3_1_kirikae", list("bg03_1")},
                                             {"bg_3_2_kirikae", list("bg03_2")},
                                             {"bg_2_1_kirikae", list("bg02_1")},
                                             {"bg_2_2_kirikae", list("bg02_2")},
                                             {"bg_1_1_kirikae", list("bg01_1")},
                                             {"bg_1_2_kirikae", list("bg01_2")},
                                             {"bg_00_1_kirikae", list("bg00_1")},
                                             {"bg_00_2_kirikae", list("bg00_2")},
                                             {"sora_kirikae", list("sora")}});
    if (with_lever) {
      scene.node("Lever", -1);
      scene.position({7, lever_height, 0}).behaviour("TapScript");
    }
    scene_prefab = std::move(scene.prefab());
    world.instantiate_scene(scene_prefab);
    ride = find_ride_controller(world);
    // A fatal assertion leaves only build(), so the calling test would go on with a null ride.
    ASSERT_NE(ride, nullptr);
  }

  eng::World world;
  eng::ScriptedSystem system;
  std::deque<eng::Prefab> templates;  // stable addresses
  eng::Prefab scene_prefab;
  GameControllerScript* ride = nullptr;
};
