/*
 * Loads a scene with the sound board on its root and a second object that calls the board while
 * starting, then compares the clip names the world recorded. The setup walks the board's
 * registered fields and names each clip after its field, so a played name shows which field a
 * method used.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "game/common/partners.h"
#include "game/ride/Audio_Controller.h"
#include "tests/support/prefab_builder.h"

namespace {

// Asks the board for a sound from its own start step.
class EarlyCaller : public eng::Behaviour {
 public:
  void Start() override {
    // Without a board nothing is played, and the test then fails on an empty list instead of
    // crashing.
    if (auto* board = find_sound_board(world())) board->poon_se();
  }
};

}  // namespace

REGISTER_BEHAVIOUR(EarlyCaller) {}

class SoundBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    world.set_record_sounds(true);
    testing_support::PrefabBuilder scene("_ScriptFolder");
    scene.audio();
    scene.behaviour("Audio_Controller");
    scene.node("Caller", -1);
    scene.behaviour("EarlyCaller");
    prefab = std::move(scene.prefab());
    // Every clip field gets its own clip named after it.
    const eng::ClassInfo* cls = eng::Registry::instance().find("Audio_Controller");
    for (const auto& f : cls->fields) {
      // The deque keeps earlier clips at their addresses as it grows, which the pointers stored in
      // the field values need.
      clips.push_back({f.name, f.name + ".wav", 0.5, nullptr});
      // The board has to stay the first behaviour of the root node, since both indices are fixed
      // at 0.
      prefab.nodes[0].behaviours[0].values.push_back({&f, eng::FieldValue{&clips.back()}});
    }
    world.instantiate_scene(prefab);
    board = find_sound_board(world);
  }

  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& p : world.played_sounds()) out.push_back(p.clip);
    return out;
  }

  eng::World world;
  eng::Prefab prefab;
  std::deque<eng::AudioClip> clips;
  Audio_Controller* board = nullptr;
};

TEST_F(SoundBoard, IsReadyForOtherObjectsStartSteps) {
  world.step();
  EXPECT_EQ(played(), (std::vector<std::string>{"poon"}));
}

TEST_F(SoundBoard, EveryOperationPlaysItsClipAndSoundsOverlap) {
  ASSERT_NE(board, nullptr);
  const eng::ClassInfo* cls = eng::Registry::instance().find("Audio_Controller");
  ASSERT_EQ(cls->fields.size(), 35u);
  ASSERT_EQ(cls->methods.size(), 37u);
  for (const auto& m : cls->methods) board->call(m.name);
  const auto sounds = played();
  ASSERT_EQ(sounds.size(), 37u);  // all in one frame, none cut off
  // The clips pui and pop serve two methods each, so 37 calls give 37 - 2 = 35 different names.
  EXPECT_EQ(std::set<std::string>(sounds.begin(), sounds.end()).size(), 35u);  // every clip is used

  world.clear_played_sounds();
  board->popup_close_se();
  board->pui_se();
  board->popup_open_se();
  board->pop_se();
  board->kirakira_se();
  EXPECT_EQ(played(), (std::vector<std::string>{"pui", "pui", "pop", "pop", "kirakirarin"}));
}
