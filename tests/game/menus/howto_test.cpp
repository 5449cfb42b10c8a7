/*
 * Drives two how-to openers with queued taps: one adds a popup at each tap, the other works once
 * and then disappears. SetUp builds a popup per language and a scene whose openers hold both. Each
 * test sets the language before it instantiates the scene, then taps by name and counts the
 * objects tagged "howto".
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/system/scripted_system.h"
#include "tests/support/prefab_builder.h"

using testing_support::PrefabBuilder;

// A canvas, the language flag and both kinds of how-to button; the popup holds its close button.
class HowTo : public ::testing::Test {
 protected:
  void SetUp() override {
    world.services().system = &system;
    world.set_record_sounds(true);
    for (const char* lang : {"j", "e"}) {
      PrefabBuilder popup(std::string("howto_") + lang);
      popup.tag("howto");
      popup.node("CloseBtn", 0);
      popup.tap("howto_close_Script", "onClickAct").behaviour("howto_close_Script");
      popups.push_back(std::move(popup.prefab()));
    }
    using V = eng::FieldValue;
    // Addresses are taken once both popups are in the vector, because a later push_back could move
    // its elements and leave these pointers dangling.
    const V ja{static_cast<const eng::Prefab*>(&popups[0])}, en{static_cast<const eng::Prefab*>(&popups[1])};
    PrefabBuilder scene("_ScriptFolder");
    scene.behaviour("LocalizationController").audio().behaviour("Audio_Controller");
    const int canvas = scene.node("Canvas", -1);
    scene.canvas();
    scene.node("HowToBtn", canvas);
    scene.audio()
        .tap("howtoBtnScript", "onClickAct")
        .behaviour("howtoBtnScript", {{"howto_j", ja}, {"howto_e", en}});
    scene.node("OneTimeBtn", canvas);
    scene.tap("howto_pop_Script", "onClickAct")
        .behaviour("howto_pop_Script", {{"howto_j", ja}, {"howto_e", en}});
    scene_prefab = std::move(scene.prefab());
  }

  // An object of that name must exist, as the result of find is dereferenced. The tap is queued
  // and handled in the step that follows.
  void tap(const char* name) {
    world.queue_tap(*world.find(name));
    world.step();
  }

  eng::World world;
  eng::ScriptedSystem system;
  std::vector<eng::Prefab> popups;
  eng::Prefab scene_prefab;
};

TEST_F(HowTo, EveryTapOpensAnotherPopupAndEachCloseRemovesOne) {
  system.set_language("Japanese");
  world.instantiate_scene(scene_prefab);
  world.step();
  tap("HowToBtn");
  tap("HowToBtn");
  auto open = world.find_all_with_tag("howto");
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0]->name(), "howto_j");
  EXPECT_EQ(open[0]->parent(), world.find("Canvas"));
  // Two buttons now bear this name; whichever is found, its tap takes away one popup and leaves
  // the other.
  tap("CloseBtn");
  EXPECT_EQ(world.find_all_with_tag("howto").size(), 1u);
  tap("CloseBtn");
  EXPECT_TRUE(world.find_all_with_tag("howto").empty());
}

TEST_F(HowTo, OneTimeButtonWorksOnceAndPopsInToFullSize) {
  system.set_language("English");
  world.instantiate_scene(scene_prefab);
  // One second lets the pop-in finish, so the scale read next is the settled one.
  world.run_frames(60);
  EXPECT_EQ(world.find("OneTimeBtn")->local_scale(), (eng::Vec3{1, 1, 1}));
  tap("OneTimeBtn");
  EXPECT_EQ(world.find("OneTimeBtn"), nullptr);
  ASSERT_EQ(world.find_all_with_tag("howto").size(), 1u);
  EXPECT_EQ(world.find_with_tag("howto")->name(), "howto_e");
  world.run_frames(60);
  EXPECT_EQ(world.find("CloseBtn")->local_scale(), (eng::Vec3{1, 1, 0}));  // the close button ends flat
}
