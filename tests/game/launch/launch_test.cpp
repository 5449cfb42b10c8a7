/*
 * Drives the intro scene from its first frame to the title scene, on Android, iOS and the editor.
 * The fixture serves both scenes from prefabs in memory, and a fake device supplies the platform
 * and the stores. Each test sets the platform and the "kidou" mark first, then calls build_intro
 * and steps the world. What happened is read from the log lines, the stored mark and the current
 * scene's name.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/world.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/scripted_system.h"
#include "game/launch/ChuuiScript.h"
#include "game/launch/intro_controller_Script.h"
#include "tests/support/fake_device.h"
#include "tests/support/prefab_builder.h"

using testing_support::PrefabBuilder;

// An intro scene (controller, canvas with its hidden loading panel, the notice button, the caution panel and
// its menu button) and a title scene to go to.
class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    device.attach(world);
    system.set_platform(eng::Platform::Android);

    PrefabBuilder title("TitleMarker");
    title_scene = std::move(title.prefab());
    // The source hands out pointers to the fixture's own prefabs and captures this, so intro_scene
    // may still be empty here; build_intro fills it before asking for the scene.
    world.set_scene_source([this](const std::string& name) -> const eng::Prefab* {
      if (name == "TitleScene") return &title_scene;
      if (name == "IntroScene") return &intro_scene;
      return nullptr;
    });
  }

  // Builds and loads the intro scene, but runs no frame: the controller starts in the caller's
  // first step. The builder's calls after node() apply to the node just added, so their order
  // decides which object gets a script or starts hidden.
  void build_intro(bool force_test = false) {
    PrefabBuilder intro("IntroController");
    intro.behaviour("intro_controller_Script", {{"ForceTest", eng::FieldValue{force_test}}});
    // Parent -1 makes the canvas a root of its own, so it stays when the controller's object is
    // removed.
    const int canvas = intro.node("Canvas", -1);
    intro.canvas();
    intro.node("LoadPanel", canvas);
    intro.shown(false);
    intro.node("ConfirmBtn", canvas);
    intro.behaviour("UnderstandBtnScript").tap("UnderstandBtnScript", "onClickAct");
    const int panel = intro.node("CautionPanel", canvas);
    intro.shown(false).behaviour("ChuuiScript").tap("ChuuiScript", "onClickAct");
    intro.node("MenuBtn", canvas);
    // The menu button refers to the caution panel by its node index, so the panel has to be added
    // first.
    intro.behaviour("menu_btn", {{"ChuuiObj", eng::FieldValue{eng::NodeRef{panel}}}})
        .tap("menu_btn", "onClickAct");
    intro_scene = std::move(intro.prefab());
    world.load_scene("IntroScene");
  }

  // The cast is needed because this helper is const while the world's log is reached through a
  // non-const call.
  std::vector<std::string> lines() const { return const_cast<eng::World&>(world).log().texts(); }

  eng::World world;
  testing_support::FakeDevice device;
  // These references point into device, so device must be declared before them. The store
  // references bind to the owning pointers themselves and follow them if the device opens a new
  // store.
  eng::ScriptedSystem& system = device.system;
  std::unique_ptr<eng::PreferenceStore>& prefs = device.prefs;
  std::unique_ptr<eng::SaveStore>& saves = device.saves;
  eng::Prefab intro_scene, title_scene;
};

// The digit closing each of the first two lines is the mark: 0 as it was read, then 1 as it was
// written. Two steps are needed, since the first only begins the load and the scene's name changes
// in the second.
TEST_F(Launch, FirstLaunchOnAndroidMarksTheLaunchAndGoesToTheTitle) {
  build_intro();
  world.step();  // the controller starts: the load begins, the panel shows, the controller goes
  EXPECT_EQ(lines(), (std::vector<std::string>{"1回目0", "起動回数追加1", "androidだにゃー"}));
  EXPECT_EQ(prefs->GetInt("kidou", -1), 1);
  EXPECT_EQ(world.find("IntroController"), nullptr);
  EXPECT_TRUE(world.find("Canvas")->find_child("LoadPanel")->shown_self());
  EXPECT_EQ(world.scene_name(), "IntroScene");
  world.step();  // the load completes on a later frame
  EXPECT_EQ(world.scene_name(), "TitleScene");
  EXPECT_NE(world.find("TitleMarker"), nullptr);
}

// A stored mark of 1 takes the other branch, which logs the value it read and no line about adding
// to it.
TEST_F(Launch, LaterLaunchGoesOnAtOnce) {
  prefs->SetInt("kidou", 1);
  build_intro();
  world.run_frames(2);
  EXPECT_EQ(lines(), (std::vector<std::string>{"2回目以降1", "androidだにゃー"}));
  EXPECT_EQ(world.scene_name(), "TitleScene");
}

TEST_F(Launch, EditorLaunchLogsNoAndroidLine) {
  system.set_platform(eng::Platform::Editor);
  build_intro();
  world.run_frames(2);
  EXPECT_EQ(lines(), (std::vector<std::string>{"1回目0", "起動回数追加1"}));
  EXPECT_EQ(world.scene_name(), "TitleScene");
}

TEST_F(Launch, OnIosTheIntroWaitsForTheConfirmButtonAndNeverWritesTheMark) {
  system.set_platform(eng::Platform::IOS);
  build_intro();
  // Many more frames than the two that the other platforms need, so a load started by the
  // controller would show.
  world.run_frames(120);
  EXPECT_EQ(lines(), (std::vector<std::string>{"iOSだにゃー"}));
  EXPECT_FALSE(prefs->HasKey("kidou"));
  EXPECT_EQ(world.scene_name(), "IntroScene");

  world.queue_tap(*world.find("ConfirmBtn"));
  world.step();
  // The button's path logs the same line as the Android start, even though the platform is iOS.
  EXPECT_EQ(lines().back(), "androidだにゃー");
  EXPECT_EQ(world.find("ConfirmBtn"), nullptr);  // the button's object goes as the load starts
  world.step();
  EXPECT_EQ(world.scene_name(), "TitleScene");
}

TEST_F(Launch, ForceTestClearsTheMarkAndSkipsTheFirstLaunchLines) {
  prefs->SetInt("kidou", 1);
  build_intro(true);
  world.run_frames(2);
  EXPECT_EQ(lines(), (std::vector<std::string>{"テストモードで起動"}));
  // The default of -1 tells a mark set to 0 from one that was deleted.
  EXPECT_EQ(prefs->GetInt("kidou", -1), 0);
  EXPECT_EQ(world.scene_name(), "TitleScene");
}

TEST_F(Launch, CautionPanelShowsAndHidesAnyNumberOfTimes) {
  system.set_platform(eng::Platform::IOS);  // stay in the intro scene
  build_intro();
  world.step();
  // The pointer is kept across all rounds, which holds because closing only hides the panel and
  // never destroys it.
  eng::Object* panel = world.find("Canvas")->find_child("CautionPanel");
  for (int round = 0; round < 3; ++round) {
    world.queue_tap(*world.find("MenuBtn"));
    world.step();
    EXPECT_TRUE(panel->shown());
    world.queue_tap(*world.find("MenuBtn"));  // already shown: nothing changes
    world.step();
    EXPECT_TRUE(panel->shown());
    world.queue_tap(*panel);
    world.step();
    EXPECT_FALSE(panel->shown());
    EXPECT_TRUE(panel->live());
  }
  EXPECT_EQ(world.log().texts().back(), "chuuiおされたにゃー");
}
