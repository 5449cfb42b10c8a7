/*
 * Taps three kinds of machine and follows each by stepping frames: the big machines' work
 * animation and then their drive, the resting machinery's water jet and lock, and the emergency
 * vehicle's run out and back. The fixture starts the scene, and each test then builds its own
 * prefab, makes the object and clears the sounds, so that sound checks count from the first tap.
 * The state getters tell when a tap should be taken and when ignored.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/machines/BigMachine.h"
#include "game/machines/hataraku_kinkyu_tap.h"
#include "game/machines/jukys_tap.h"
#include "tests/game/machines/machine_scene.h"

namespace {

class Machines : public ::testing::Test {
 protected:
  void SetUp() override { scene.start(); }
  MachineScene scene;
};

}  // namespace

TEST_F(Machines, ABigMachineWorksThenDrivesOffComesBackAndSettles) {
  struct Row {
    const char* cls;
    // The x the machine must pass on the right during its drive before it settles near 0.
    float overshoot;
  };
  for (const Row& row :
       {Row{"bigbull_tap", 2}, Row{"bigcrane_tap", 2}, Row{"bigdump_tap", 5}, Row{"bigshovel_tap", 2}}) {
    SCOPED_TRACE(row.cls);
    const eng::Prefab* t = scene.group_with(
        row.cls, row.cls,
        {{"se", MachineScene::V{scene.clip("work")}}, {"se2", MachineScene::V{scene.clip("go")}}});
    eng::Object& m = scene.make(*t, {0, -0.55f, 23});
    // The cast is unchecked. It holds because group_with puts a single behaviour on the root; a
    // class added to the table must derive from BigMachine.
    BigMachine& big = *static_cast<BigMachine*>(m.behaviours().front().get());
    scene.world.clear_played_sounds();

    big.onClickAct();
    big.onClickAct();  // the animation runs: ignored
    scene.world.step();
    EXPECT_EQ(scene.sounds(), std::vector<std::string>{"work"});
    EXPECT_TRUE(m.animator()->in_state("work"));
    // The work state lasts 2.7 s, so a tap at about 2.6 s is still ignored, and 0.15 s later the
    // animation is over and Dousa has become 1.
    scene.seconds(2.6);
    big.onClickAct();  // still working
    EXPECT_EQ(big.Dousa(), 0);
    scene.seconds(0.15);
    EXPECT_EQ(big.Dousa(), 1);
    EXPECT_EQ(big.Ikkai(), 0);
    EXPECT_EQ(m.position().x, 0) << "the animation tap does not move it";

    // With Dousa at 1 the same tap starts the drive instead of the animation. Zengo stays non-zero
    // until the drive ends.
    big.onClickAct();
    EXPECT_EQ(big.Zengo(), 1);
    float min_x = 0, max_x = 0;
    int frames = 0;
    // The frame cap keeps a drive that never ends from hanging the test.
    while (big.Zengo() != 0 && frames < 2000) {
      if (frames == 10) big.onClickAct();  // driving: ignored
      scene.world.step();
      ++frames;
      min_x = std::min(min_x, m.position().x);
      max_x = std::max(max_x, m.position().x);
    }
    EXPECT_EQ(scene.sounds(), (std::vector<std::string>{"work", "go"}));
    EXPECT_LT(min_x, -3);
    EXPECT_GT(max_x, row.overshoot);
    // The machine may run past a mark by less than 0.051: with an overshoot of 5, max_x must lie
    // between 5 and 5.051, and the resting x between -0.051 and 0.
    EXPECT_LT(max_x, row.overshoot + 0.051f);
    EXPECT_EQ(big.Dousa(), 0);
    EXPECT_LT(m.position().x, 0);
    EXPECT_GT(m.position().x, -0.051f);

    big.onClickAct();  // stage one again
    EXPECT_EQ(big.Ikkai(), 1);
    scene.world.destroy(&m);
    scene.world.step();
  }
}

TEST_F(Machines, TheRestingMachineryShowsItsWaterJetForASecondAndUnlocksAfter27) {
  for (bool with_jet : {true, false}) {
    SCOPED_TRACE(with_jet ? "with a water jet" : "without one");
    MachineScene::Builder b("jyukys");
    b.tag(kMachineGroupTag).scale(kRestingScale);
    b.node("machines", 0);
    b.audio().animator(&scene.work_anim);
    // Nodes are numbered in the order they are made: root 0, machines 1, housui 2 if present. The
    // behaviour needs at(machine), because housui would otherwise be the current node; -1 stands
    // for no jet.
    const int machine = 1;
    if (with_jet) {
      b.node("housui", 0);
      b.shown(false).sprite();
    }
    b.at(machine).behaviour("jukys_tap", {{"heart_get", MachineScene::V{scene.heart_get}},
                                          {"se", MachineScene::V{scene.clip("water")}},
                                          {"housui", MachineScene::V{eng::NodeRef{with_jet ? 2 : -1}}}});
    eng::Object& group = scene.make(*scene.keep(std::move(b)), {0, 0, 23});
    eng::Object& m = *group.children()[0];
    eng::Object* jet = with_jet ? group.children()[1] : nullptr;
    jukys_tap& tap = *m.get<jukys_tap>();
    scene.world.clear_played_sounds();

    tap.onClickAct();
    scene.world.step();
    EXPECT_EQ(scene.sounds(), std::vector<std::string>{"water"});
    EXPECT_TRUE(m.animator()->in_state("work"));
    tap.onClickAct();  // ignored while it works
    EXPECT_EQ(scene.sounds().size(), 1u);
    // Counted from the tap, the jet is out at about 1.05 s and gone by 2.05 s, while the lock
    // holds on until after the 2.7 s work state, checked at about 2.75 s.
    scene.seconds(1.05);
    if (jet) {
      EXPECT_TRUE(jet->shown_self());
    }
    scene.seconds(1);
    if (jet) {
      EXPECT_FALSE(jet->shown_self());
    }
    EXPECT_EQ(tap.Ikkai(), 1);
    scene.seconds(0.7);
    EXPECT_EQ(tap.Ikkai(), 0);
    scene.world.destroy(&group);
    scene.world.step();
  }
}

TEST_F(Machines, TheEmergencyWorkingVehicleRacesOffComesBackAndMayLeaveAHeartEveryRun) {
  eng::AnimController lights;
  lights.name = "lights";
  lights.states.push_back({"idle", 1.0, true, "", {}, nullptr, {}});
  lights.states.push_back({"run", 1.0, true, "", {}, nullptr, {}});
  // The transitions follow the flag both ways, so finding the animator back in idle after a run
  // shows that tap_kinkyu was cleared.
  lights.transitions.push_back({"idle", "run", "", "tap_kinkyu", true});
  lights.transitions.push_back({"run", "idle", "", "tap_kinkyu", false});
  MachineScene::Builder b("hataraku_kinkyu");
  b.tag(kMachineGroupTag)
      .scale(kRestingScale)
      .audio()
      .behaviour("hataraku_kinkyu_tap", {{"se", MachineScene::V{scene.clip("bell")}},
                                         {"heart_get", MachineScene::V{scene.heart_get}}});
  b.node("body", 0);
  b.sprite().animator(&lights);
  eng::Object& v = scene.make(*scene.keep(std::move(b)), {0, -1.9f, 13});
  hataraku_kinkyu_tap& tap = *v.get<hataraku_kinkyu_tap>();
  // The behaviour is on the root but the animator on its child, so the tap has to reach down to
  // body.
  eng::Animator& anim = *v.children()[0]->animator();
  scene.world.clear_played_sounds();

  const int runs = 60;
  int hearts_seen = 0;
  for (int run = 0; run < runs; ++run) {
    tap.onClickAct();
    ASSERT_EQ(tap.Ikkai(), 1);
    EXPECT_TRUE(anim.GetBool("tap_kinkyu"));
    float min_x = 0, max_x = 0;
    int frames = 0;
    const int ledger_before = scene.ledger->Heart();
    while (tap.Ikkai() != 0 && frames < 1000) {
      if (frames == 30) tap.onClickAct();  // out: ignored
      scene.world.step();
      ++frames;
      min_x = std::min(min_x, v.position().x);
      max_x = std::max(max_x, v.position().x);
    }
    EXPECT_LT(min_x, -18);
    EXPECT_NEAR(max_x, 18, 1e-3f);
    // The next run starts from wherever this one stopped, so the bounds on x and y also catch
    // drift that builds up over the runs.
    EXPECT_LT(std::fabs(v.position().x), 0.51f);
    EXPECT_NEAR(v.position().y, -1.9f, 1e-4f);
    // One more frame lets the animator act on the cleared flag.
    scene.world.step();
    EXPECT_TRUE(anim.in_state("idle"));
    // Counts runs that raised the ledger, not the hearts themselves.
    hearts_seen += scene.ledger->Heart() > ledger_before ? 1 : 0;
  }
  const auto sounds = scene.sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "bell"), runs) << "one bell a run";
  // 1 in 10 at the end of every run, not only the first.
  EXPECT_GT(hearts_seen, 1);
  // At 1 in 10, 60 runs give 6 on average; accepting 2 to 15 leaves room for chance.
  EXPECT_LT(hearts_seen, 16);
}
