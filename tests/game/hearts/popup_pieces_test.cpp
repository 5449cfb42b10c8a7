/*
 * Builds a small world by hand and runs a popup through its opening and closing. The fixture puts
 * a sound board in the scene and keeps the popup as a separate prefab, which each test
 * instantiates and then steps frame by frame. Closing goes through a queued tap, so the input
 * path, the close script and the sound board are tried together.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "tests/support/prefab_builder.h"

using testing_support::PrefabBuilder;

// A sound board and a popup with an opening swell and a close button.
class PopupPieces : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without recording there would be no list of played sounds for the close test to read.
    world.set_record_sounds(true);
    PrefabBuilder scene("_ScriptFolder");
    scene.audio().behaviour("Audio_Controller",
                            {{"pui", eng::FieldValue{static_cast<const eng::AudioClip*>(&pui)}}});
    scene_prefab = std::move(scene.prefab());
    world.instantiate_scene(scene_prefab);

    PrefabBuilder popup("popup");
    popup.tag("popup").behaviour("PopUp_open_Script");
    // The button is a child of node 0, the popup's root, yet its script has to remove the whole
    // popup.
    popup.node("CloseBtn", 0);
    popup.tap("PopUp_close_Script", "onClickAct").behaviour("PopUp_close_Script");
    popup_prefab = std::move(popup.prefab());
  }

  eng::AudioClip pui{"pui", "pui.wav", 0.2, nullptr};
  eng::World world;
  eng::Prefab scene_prefab, popup_prefab;
};

// The peak is tracked over 60 frames because the swell passes it and comes back; the final scale
// alone would not show it.
TEST_F(PopupPieces, OpeningSwellsPastFullSizeAndSettlesFlat) {
  eng::Object& p = world.instantiate(popup_prefab, {});
  float biggest = 0;
  for (int i = 0; i < 60; ++i) {
    world.step();
    biggest = std::max(biggest, p.local_scale().x);
  }
  EXPECT_GE(biggest, 1.1f);
  EXPECT_EQ(p.local_scale(), (eng::Vec3{1, 1, 0}));
}

TEST_F(PopupPieces, CloseButtonPlaysTheClosingSoundAndRemovesThePopup) {
  eng::Object& p = world.instantiate(popup_prefab, {});
  world.run_frames(50);  // the swell has ended: the close box is tappable at its full size
  world.queue_tap(*p.find_child("CloseBtn"));
  world.step();
  EXPECT_EQ(world.find_with_tag("popup"), nullptr);
  ASSERT_EQ(world.played_sounds().size(), 1u);
  EXPECT_EQ(world.played_sounds()[0].clip, "pui");
}
