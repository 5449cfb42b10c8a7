/*
 * Runs the title scene's start button in a stepped world: its bobbing tween, the tap that clears
 * the title objects and changes scene, the warnings for absent objects, and the reset behind
 * ForceTest1. Each test calls build() to choose which objects exist, then steps once before it
 * taps or checks. Saves and preferences come from the fake device, so the reset test fills them
 * before build().
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/scripted_system.h"
#include "engine/tween/tweens.h"
#include "game/launch/StartBtnScript.h"
#include "tests/support/fake_device.h"
#include "tests/support/prefab_builder.h"

using testing_support::PrefabBuilder;

// A title scene: the script folder, a canvas with its loading panel, the three objects the start button
// clears (each can be left out), and the start button.
class StartButton : public ::testing::Test {
 protected:
  void SetUp() override {
    device.attach(world);
    PrefabBuilder ride("RideMarker");
    ride_scene = std::move(ride.prefab());
    // Returns the address of the fixture's own prefab for "MainScene" and null for other names.
    world.set_scene_source([this](const std::string& n) { return n == "MainScene" ? &ride_scene : nullptr; });
  }

  void build(bool with_title = true, bool with_menu = true, bool with_bg = true, bool force_test1 = false) {
    PrefabBuilder scene("_ScriptFolder");
    scene.behaviour("LocalizationController");
    const int canvas = scene.node("Canvas", -1);
    scene.canvas();
    scene.node("LoadPanel", canvas);
    scene.shown(false);
    // The comma keeps both calls under the one if; otherwise the tag would land on the node before
    // when this object is left out.
    if (with_title) scene.node("Title", canvas), scene.tag("title_moji");
    if (with_menu) scene.node("Menu", canvas), scene.tag("Set_menu_title");
    if (with_bg) scene.node("BG", -1);
    scene.node("StartBtn", canvas);
    scene.position({0, -16, -47}).sprite().tap("StartBtnScript", "onClickAct");
    scene.behaviour("StartBtnScript", {{"ForceTest1", eng::FieldValue{force_test1}}});
    title_scene = std::move(scene.prefab());
    world.instantiate_scene(title_scene);
  }

  eng::World world;
  testing_support::FakeDevice device;
  eng::ScriptedSystem& system = device.system;
  // prefs and saves refer to the device's own pointers, so they follow whatever the device puts in
  // them. They need device declared above them.
  std::unique_ptr<eng::PreferenceStore>& prefs = device.prefs;
  std::unique_ptr<eng::SaveStore>& saves = device.saves;
  eng::Prefab title_scene, ride_scene;
};

TEST_F(StartButton, BobsBackAndForthAndStopsWithTheButton) {
  build();
  world.step();
  eng::Object* button = world.find("StartBtn");
  // Both start values lie outside the range of the bob, so the first frame replaces them.
  float lowest = 0, highest = -100;
  for (int i = 0; i < 36; ++i) {  // 0.6 s: there and back
    world.step();
    lowest = std::min(lowest, button->local_position().y);
    highest = std::max(highest, button->local_position().y);
  }
  // Placed at y -16, the button must top out 3 units higher. The low bound is looser: a sampled
  // frame need only come within half a unit of the start.
  EXPECT_NEAR(highest, -13, 1e-3);
  EXPECT_LT(lowest, -15.5f);
  EXPECT_EQ(world.system<eng::Tweens>().running_count(), 1u);
  world.destroy(button);
  world.step();
  world.step();
  EXPECT_EQ(world.system<eng::Tweens>().running_count(), 0u);
}

TEST_F(StartButton, TapClearsTheTitleAndLoadsTheRideOnce) {
  build();
  world.step();
  eng::Object* button = world.find("StartBtn");
  world.queue_tap(*button);
  world.queue_tap(*button);  // the second tap of the same frame finds the button gone
  world.step();
  EXPECT_EQ(world.find_with_tag("title_moji"), nullptr);
  EXPECT_EQ(world.find_with_tag("Set_menu_title"), nullptr);
  EXPECT_EQ(world.find("BG"), nullptr);
  // The panel is checked in the frame of the tap, while the title canvas can still be found; the
  // new scene is checked one frame later.
  EXPECT_TRUE(world.find("Canvas")->find_child("LoadPanel")->shown_self());
  world.step();
  EXPECT_EQ(world.scene_name(), "MainScene");
  EXPECT_NE(world.find("RideMarker"), nullptr);
  EXPECT_TRUE(world.log().texts(eng::LogLevel::Warning).empty());
}

TEST_F(StartButton, MissingTitleObjectsAreLoggedAndTheRideStillStarts) {
  build(false, true, false);
  world.step();
  world.queue_tap(*world.find("StartBtn"));
  world.run_frames(2);
  EXPECT_EQ(world.scene_name(), "MainScene");
  const auto warnings = world.log().texts(eng::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  // Warnings come in the order title, then BG. The menu exists in this scene, so its tag must not
  // be reported.
  EXPECT_NE(warnings[0].find("title_moji"), std::string::npos);
  EXPECT_NE(warnings[1].find("BG"), std::string::npos);
}

TEST_F(StartButton, TestSwitchResetsTheSavedStateAsIfTheRideNeverStarted) {
  saves->SetInt("heartCount", 300);
  saves->SetInt("kidouCount", 1);
  saves->SetBool("easyS_sumi", true);
  prefs->SetInt("kidou", 1);
  prefs->SetInt("SaveHeart", 9);
  prefs->Save();
  build(true, true, true, true);
  world.step();
  // A default of -1 tells a stored 0 from a missing key; for easyS_sumi the default true does the
  // same for a stored false.
  EXPECT_EQ(saves->GetInt("heartCount", -1), 0);
  EXPECT_EQ(saves->GetInt("kidouCount", -1), 0);
  EXPECT_EQ(prefs->GetInt("kidou", -1), 0);
  EXPECT_EQ(prefs->GetInt("SaveHeart", -1), 0);
  EXPECT_EQ(saves->GetDate("todayNow"), (eng::Date{2017, 11, 4}));
  EXPECT_EQ(prefs->GetString("today_save", ""), "636453504000000000");
  EXPECT_FALSE(saves->GetBool("easyS_sumi", true));
}
