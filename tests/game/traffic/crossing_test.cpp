#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "engine/anim/anim_controller.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "game/traffic/crossing_Script.h"
#include "game/traffic/hokousha_aruki.h"
#include "tests/support/prefab_builder.h"

namespace {

// Two signals standing in the scene, and a crossing whose root ("shingo_t") holds the pedestrian.
class Crossing : public ::testing::Test {
 protected:
  using Builder = testing_support::PrefabBuilder;
  using V = eng::FieldValue;

  void SetUp() override {
    world.set_record_sounds(true);
    signal_anim.name = "signal";
    signal_anim.states = {{"off", 1, true, "", {}, nullptr, {}}, {"on", 1, true, "", {}, nullptr, {}}};
    signal_anim.transitions = {{"off", "on", "", "shingou_on", true}, {"on", "off", "", "shingou_on", false}};
    Builder scene("signal_f");
    scene.tag("shingou_f").sprite().animator(&signal_anim);
    scene.node("signal_r", -1);
    scene.tag("shingou_r").sprite().animator(&signal_anim);
    scene_prefab = std::move(scene.prefab());
    world.instantiate_scene(scene_prefab);
    world.step();
  }

  const eng::Prefab* crossing(float walker_y) {
    Builder b("Crossing");
    b.tag("shingo_t");
    b.node("walker");
    b.tag("hokousha")
        .position({0, walker_y, 21.5f})
        .sprite()
        .audio()
        .tap("hokousha_aruki", "onClickAct", 1)
        .behaviour("hokousha_aruki", {{"hodou", V{&hodou}}, {"se", V{&se}}});
    templates.push_back(std::move(b.prefab()));
    return &templates.back();
  }

  bool lit(const char* tag) const {
    for (eng::Object* o : world.objects())
      if (o->tag() == tag) return o->animator()->GetBool("shingou_on");
    ADD_FAILURE() << "no " << tag;
    return false;
  }
  // The sounds since the crossing came, as "second clip", at whole frames.
  std::vector<std::string> heard(uint64_t since) const {
    std::vector<std::string> out;
    for (const eng::PlayedSound& s : world.played_sounds())
      out.push_back(std::to_string(static_cast<double>(s.frame - since) / 60).substr(0, 5) + " " + s.clip);
    return out;
  }

  eng::World world;
  eng::AnimController signal_anim;
  eng::AudioClip se{"crossing_piyo", "crossing_piyo.wav", 0.8, nullptr};
  eng::AudioClip hodou{"crossing_walk", "crossing_walk.wav", 1.2, nullptr};
  eng::Prefab scene_prefab;
  std::deque<eng::Prefab> templates;
};

}  // namespace

TEST_F(Crossing, SignalsAndChirpsFollowTheScheduleAndThePedestrianWalksOffWithTheCrossing) {
  eng::Object& root = world.instantiate(*crossing(-0.82f), {2, 0, 0});
  eng::Object& walker = *root.find_child("walker");
  const eng::WeakRef root_ref = &root, walker_ref = &walker;
  const uint64_t start = world.frame() + 1;  // the pedestrian starts in the next frame
  world.step();
  EXPECT_TRUE(lit("shingou_f"));
  EXPECT_TRUE(lit("shingou_r"));
  world.run_frames(599);
  EXPECT_EQ(walker.position(), (eng::Vec3{2, -0.82f, 21.5f}));  // waits on the far side for 10 s

  // At 10 s it steps in front of the traffic and walks down the screen, drifting a little to the left.
  world.step();
  EXPECT_EQ(walker.position().z, 5);
  world.run_frames(300);
  EXPECT_NEAR(walker.position().y, -0.82f - 0.8f * 5, 2e-3f);
  EXPECT_NEAR(walker.position().x, 2 - 0.001f * 300, 1e-4f);  // the drift is per frame
  // Every tap chirps, over the schedule's own chirps.
  world.queue_tap(walker);
  world.run_frames(299);  // t = 20 s
  EXPECT_TRUE(lit("shingou_r"));
  world.step();
  EXPECT_FALSE(lit("shingou_r"));
  EXPECT_TRUE(lit("shingou_f"));
  EXPECT_EQ(heard(start),
            (std::vector<std::string>{"0.000 crossing_piyo", "5.000 crossing_piyo", "10.00 crossing_walk",
                                      "10.00 crossing_piyo", "13.00 crossing_piyo", "15.01 crossing_piyo"}));

  // Below y = -10 (after 11.5 s of walking) it is gone with the crossing, and the near signal goes off.
  world.run_frames(60);
  EXPECT_TRUE(walker_ref);
  EXPECT_TRUE(lit("shingou_f"));
  world.run_frames(30);
  EXPECT_FALSE(walker_ref);
  EXPECT_FALSE(root_ref);
  EXPECT_FALSE(lit("shingou_f"));
  EXPECT_FALSE(lit("shingou_r"));
}

TEST_F(Crossing, AWalkThatEndsBeforeTwentySecondsLeavesNoSignalOn) {
  eng::Object& root = world.instantiate(*crossing(-3), {0, 0, 0});
  const eng::WeakRef root_ref = &root;
  world.run_frames(60 * 18);
  ASSERT_TRUE(root_ref);
  EXPECT_TRUE(lit("shingou_r"));
  world.run_frames(60);  // 8.75 s of walking: gone before the far signal's time
  EXPECT_FALSE(root_ref);
  EXPECT_FALSE(lit("shingou_f"));
  EXPECT_FALSE(lit("shingou_r"));
  world.run_frames(120);
  EXPECT_FALSE(lit("shingou_r"));
}

TEST_F(Crossing, CrossingsComeAfterTwoMinutesThenEveryFourButNeverTwoAtOnce) {
  // A crossing without a pedestrian never ends: the next turn is skipped while it stands.
  Builder stuck("Crossing");
  stuck.tag("shingo_t");
  templates.push_back(std::move(stuck.prefab()));
  Builder spawner("CrossingObject");
  spawner.position({2, 0, 0}).behaviour(
      "crossing_Script", {{"crossing", V{std::vector<const eng::Prefab*>{&templates.back()}}}});
  world.instantiate_scene(spawner);
  auto crossings = [&] { return world.find_all_with_tag("shingo_t"); };

  world.run_frames(120 * 60 - 1);
  EXPECT_TRUE(crossings().empty());
  world.run_frames(2);
  ASSERT_EQ(crossings().size(), 1u);
  EXPECT_EQ(crossings()[0]->position(), (eng::Vec3{2, 0, 0}));
  world.run_frames(240 * 60);
  EXPECT_EQ(crossings().size(), 1u);

  world.destroy(crossings()[0]);
  world.run_frames(240 * 60 - 10);
  EXPECT_TRUE(crossings().empty());
  world.run_frames(20);  // 600 s
  EXPECT_EQ(crossings().size(), 1u);
}
