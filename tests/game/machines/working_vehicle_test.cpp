#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/machines/buttons/VehicleButton.h"
#include "game/machines/hataraku_tap.h"
#include "tests/game/machines/machine_scene.h"

namespace {

// One set of working vehicles on the road, the way the machine-group buttons place it.
class WorkingVehicle : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.start();
    group_template = scene.vehicle_group("hataraku", {{2, 0, 0}});
  }

  eng::Object& place_group(eng::Vec3 at = {0, -1.9f, 13}) {
    group = &scene.make(*group_template, at);
    return *group->children().front();
  }

  // A grow (special) or pulse (free) button, started.
  VehicleButton& button(const std::string& cls) {
    MachineScene::Builder b(cls);
    b.sprite().behaviour(cls, {});
    eng::Object& o = scene.world.instantiate(*scene.keep(std::move(b)), {3, 2, 0});
    scene.world.step();
    return *o.get<VehicleButton>();
  }

  // Every vehicle of the group at rest: home, upright, at its siblings' scale, in its group.
  void expect_all_home(const std::string& moment) {
    ASSERT_TRUE(group);
    for (eng::Object* v : group->children()) {
      hataraku_tap* tap = v->get<hataraku_tap>();
      if (!tap) continue;
      EXPECT_EQ(tap->Ikkaitap(), 0) << moment << ": " << v->name();
      EXPECT_TRUE(near(v->position(), tap->home(), 1e-3f))
          << moment << ": " << v->name() << " at " << v->position().x << ", " << v->position().y << " not "
          << tap->home().x << ", " << tap->home().y;
      EXPECT_NEAR(v->lossy_scale().x, group->lossy_scale().x * MachineScene::kUp, 1e-3f)
          << moment << ": " << v->name() << "'s scale";
      EXPECT_NEAR(v->lossy_scale().y, group->lossy_scale().y * MachineScene::kUp, 1e-3f)
          << moment << ": " << v->name() << "'s scale";
      EXPECT_EQ(std::fmod(v->world_rotation_z(), 360.0f), 0) << moment << ": " << v->name() << " upright";
    }
    EXPECT_TRUE(scene.live_named("RotationCenter").empty()) << moment;
  }

  MachineScene scene;
  const eng::Prefab* group_template = nullptr;
  eng::Object* group = nullptr;
};

// Where the vehicle went while a trick played.
struct Trace {
  float min_x = 1e9f, max_x = -1e9f, max_y = -1e9f;
  float centre_turn = 0;  // the rotation centre's z angle, the last seen
};

}  // namespace

TEST_F(WorkingVehicle, EveryTrickPlaysItsSoundHoldsTheLockAndComesHome) {
  struct Row {
    const char* clip;
    double lock_seconds;
    std::function<bool(const Trace&)> shape;
    const char* shape_is;
  };
  const eng::Vec3 home{2, -1.9f, 13};
  const Row table[hataraku_tap::kTrickDraws] = {
      {"po", 0.53, [](const Trace& t) { return std::fabs(t.max_y + 1.4f) < 0.02f; }, "a rise of 0.5"},
      {"mix_se", 1.05, [](const Trace& t) { return std::fabs(t.min_x + 1.5f) < 1e-3f; },
       "a dash to x = -1.5"},
      {"paf", 1.7, [](const Trace& t) { return std::fabs(t.min_x + 2.2f) < 1e-3f; }, "two jumps to x = -2.2"},
      {"boin", 1.5, [](const Trace& t) { return t.max_y > 0 && t.centre_turn > 180; },
       "a loop overhead, turning left"},
      {"boin", 1.5, [](const Trace& t) { return t.max_y > 0 && t.centre_turn < -180; },
       "a loop overhead, turning right"},
      {"carhorn2", 1.05, [](const Trace& t) { return std::fabs(t.max_x - 2) < 1e-3f && t.min_x < 1.51f; },
       "a dash to x = 1.5"},
      {"fuii", 0.5, [](const Trace& t) { return t.min_x < -2.45f && t.centre_turn > 180; },
       "a loop to the left"},
      {"fuii", 0.5, [](const Trace& t) { return t.max_x > 2.45f && t.centre_turn < -180; },
       "a loop to the right"},
  };
  for (int r = 0; r < hataraku_tap::kTrickDraws; ++r) {
    SCOPED_TRACE("trick " + std::to_string(r));
    eng::Object& v = place_group();
    hataraku_tap& tap = *v.get<hataraku_tap>();
    ASSERT_TRUE(near(v.position(), home));
    scene.world.clear_played_sounds();

    tap.play_trick(r);
    EXPECT_EQ(tap.Ikkaitap(), 1);
    EXPECT_EQ(scene.sounds(), std::vector<std::string>{table[r].clip});

    Trace trace;
    int frames = 0;
    while (tap.Ikkaitap() == 1 && frames < 300) {
      if (frames == 5) tap.onClickAct();  // a tap during the trick is ignored
      scene.world.step();
      ++frames;
      const eng::Vec3 p = v.position();
      trace.min_x = std::min(trace.min_x, p.x);
      trace.max_x = std::max(trace.max_x, p.x);
      trace.max_y = std::max(trace.max_y, p.y);
      if (eng::Object* c = scene.world.find("RotationCenter")) trace.centre_turn = c->world_rotation_z();
    }
    EXPECT_EQ(scene.sounds().size(), 1u) << "the tap during the trick played nothing";
    EXPECT_NEAR(frames / 60.0, table[r].lock_seconds, 4.5 / 60) << "lock released";
    EXPECT_TRUE(table[r].shape(trace)) << "expected " << table[r].shape_is;

    scene.seconds(1.5);  // landings and returns after the lock
    EXPECT_TRUE(near(v.position(), home))
        << v.position().x << ", " << v.position().y << ", " << v.position().z;
    EXPECT_EQ(v.parent(), group) << "back in its group";
    EXPECT_EQ(std::fmod(v.world_rotation_z(), 360.0f), 0) << "upright (whole turns)";
    EXPECT_TRUE(scene.live_named("RotationCenter").empty());
    scene.world.destroy(group);
    scene.world.step();
  }
}

TEST_F(WorkingVehicle, HomeFollowsTheGroupWhenItIsRescaled) {
  eng::Object& v = place_group();
  group->set_local_scale({0.05f, 0.05f, 0});  // a pulse at its widest
  v.get<hataraku_tap>()->play_trick(1);
  scene.seconds(2);
  // 2 units from the group at resting scale are 6.4 at 0.05.
  EXPECT_TRUE(near(v.position(), {2 * 0.05f / 0.01562f, -1.9f, 13}, 1e-2f))
      << v.position().x << ", " << v.position().y;
}

// A group replaced while one of its vehicles hangs under a rotation centre takes that vehicle with it at
// once: none is left circling over the new group, nor driving off to a home read in the gone group's space.
TEST_F(WorkingVehicle, AVehicleMidLoopGoesWithItsReplacedGroup) {
  for (int r : {3, 4, 6, 7}) {
    SCOPED_TRACE("trick " + std::to_string(r));
    eng::Object& v = place_group();
    v.get<hataraku_tap>()->play_trick(r);
    scene.seconds(0.2);
    ASSERT_NE(v.parent(), group) << "hangs under its centre";
    scene.world.destroy(group);
    scene.world.step();
    EXPECT_TRUE(scene.live_named("vehicle_0").empty());
    EXPECT_TRUE(scene.live_named("RotationCenter").empty());
  }
}

// A grow step or a pulse that rescales the group while a vehicle loops, lands or drives home: the vehicle
// ends at its home, at its siblings' scale (it once kept the scale it had under the centre, 0.34 to 1.94 of
// theirs, and a return read its home once and stopped at x -5.31 instead of -4.6).
TEST_F(WorkingVehicle, ARescaleDuringATrickLeavesTheVehicleHomeAtItsSiblingsScale) {
  group_template = scene.vehicle_group("hataraku_set", {{-4.6f, 0, 0}, {-1.6f, 0, 0}, {1.4f, 0, 0}});
  struct Row {
    int trick;
    double rescale_after;  // seconds into the trick
    bool pulse;            // else a grow step
  };
  const Row rows[] = {{3, 0.2, true},  {4, 0.7, false}, {6, 0.2, true},  {7, 0.3, false},
                      {3, 1.6, false}, {6, 0.7, false}, {1, 0.7, false}, {0, 0.1, false},
                      {2, 1.3, false}, {5, 0.6, true},  {7, 0.8, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE("trick " + std::to_string(row.trick) + " rescaled after " +
                 std::to_string(row.rescale_after));
    eng::Object& v = place_group();
    scene.ride->SetBig_reset(0);
    v.get<hataraku_tap>()->play_trick(row.trick);
    scene.seconds(row.rescale_after);
    button(row.pulse ? "No_sp_big_BTN" : "sp_big_BTN").onClickAct();
    scene.seconds(5);
    expect_all_home("after the trick");
    EXPECT_NEAR(group->local_scale().x, row.pulse ? kRestingScale.x : 0.03f, 1e-6f) << "the rescale took";
    scene.world.destroy(group);
    scene.world.step();
  }
}

// Random play on one set: tricks on every vehicle, grow steps and pulses at random moments; whenever the
// tricks are over, every vehicle is home at its siblings' scale.
TEST_F(WorkingVehicle, AfterAnyMixOfTricksGrowAndPulseEveryVehicleEndsHome) {
  group_template =
      scene.vehicle_group("hataraku_set", {{-4.6f, 0, 0}, {-1.6f, 0, 0}, {1.4f, 0, 0}, {4.4f, 0, 0}});
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    eng::Random dice(seed);
    place_group();
    std::vector<eng::Object*> vehicles(group->children().begin(), group->children().end());
    for (int moment = 0; moment < 40; ++moment) {
      const int what = dice.range(0, 10);
      if (what < 7)
        vehicles[static_cast<size_t>(dice.range(0, 4))]->get<hataraku_tap>()->onClickAct();
      else
        button(what == 9 ? "No_sp_big_BTN" : "sp_big_BTN").onClickAct();
      scene.seconds(dice.range(1, 40) / 60.0 * 3);
    }
    scene.seconds(6);
    expect_all_home("at rest");
    scene.world.destroy(group);
    scene.world.step();
  }
}

TEST_F(WorkingVehicle, OnlyTheFirstAcceptedTapRollsForAHeart) {
  int won = 0;
  for (int n = 0; n < 200; ++n) {
    eng::Object& v = place_group();
    hataraku_tap& tap = *v.get<hataraku_tap>();
    tap.onClickAct();
    tap.onClickAct();  // locked: no roll
    const size_t after_first = scene.hearts().size();
    scene.seconds(2);
    tap.onClickAct();  // accepted, but the chance is spent (the first heart has removed itself)
    EXPECT_TRUE(scene.hearts().empty());
    won += after_first > 0 ? 1 : 0;
    scene.world.destroy(group);
    scene.seconds(1.1);  // the heart effects remove themselves
  }
  // 1 in 20 over 200 vehicles.
  EXPECT_GT(won, 2);
  EXPECT_LT(won, 25);
}
