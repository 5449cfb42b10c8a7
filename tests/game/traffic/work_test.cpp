/*
 * Drives the work lane's vehicles through a RoadScene, a frame at a time, and checks their motion,
 * sounds, tap tricks and heart rolls. The WorkLane tests let the controller spawn and replace its
 * own vehicle, found by the tag "work" and told apart by object id. The WorkTap tests keep that
 * vehicle far off screen and place extra ones by hand, so nothing drives them while a trick is
 * measured. Sounds pile up in the scene, so a test clears them before the action it wants to hear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/anim/animator.h"
#include "game/traffic/work_2_tap.h"
#include "game/traffic/work_Script.h"
#include "game/traffic/work_tap.h"
#include "tests/game/traffic/road_scene.h"

namespace {

constexpr float kLaneY = -1.4f, kLaneZ = 17;

// Without a won heart's sparkle.
std::vector<std::string> sounds_of(const RoadScene& road) {
  // Whether a tap wins a heart is left to chance, so a test that compares a tap's exact sound list
  // has to drop this clip first.
  std::vector<std::string> out = road.sounds();
  std::erase(out, "kirakirarin");
  return out;
}

void seconds(RoadScene& road, double s) {
  // Worlds run at 60 frames a second, so 0.6 s becomes 36 frames. Rounding, not truncating, keeps
  // a product that lands just under a whole number from losing a frame.
  road.world.run_frames(static_cast<int>(std::lround(s * 60)));
}

// The working sound of each template index.
const std::vector<std::string> kTable = {
    "powro", "mix_se", "powsho", "track",  "dump",   "bull",    "powro", "powsho",  "dump",    "bull",
    "powro", "powro",  "mix_se", "mix_se", "paf",    "carhorn", "paf",   "carhorn", "carhorn", "track",
    "track", "track",  "track",  "track",  "mix_se", "track",   "track", "track"};

}  // namespace

TEST(WorkLane, DrivesRightAtEveryTrainSpeedAndIsReplacedAtTheLeftEdge) {
  RoadScene road;
  road.build({{"work_Script", 4}});
  road.world.step();
  eng::Object* first = road.world.find_with_tag("work");
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->position().x, 4 + 2.0f / 60, 1e-4f);  // starts at the controller's x
  EXPECT_EQ(first->position().y, kLaneY);
  EXPECT_EQ(first->position().z, kLaneZ);

  // Units per second to the right: 2 plus 1.8 times the train speed, from the same frame on.
  const float dt = road.world.delta_time();
  // Each pair is a train speed and the pace expected from it: 2 + 1.8 * 2 = 5.6 and 2 + 1.8 * 6 =
  // 12.8. The tolerance is loose because dividing a one-frame distance by dt magnifies the float
  // rounding in x about 60 times.
  for (const auto& [train, pace] : std::vector<std::pair<float, float>>{{0, 2}, {2, 5.6f}, {6, 12.8f}}) {
    SCOPED_TRACE(train);
    road.ride->SetSpeed_densha(train);
    const float x = first->position().x;
    road.world.step();
    EXPECT_NEAR((first->position().x - x) / dt, pace, 2e-3f);
  }

  // Past the right edge it waits a frame, then a new vehicle, unmirrored, enters at the left edge.
  eng::ObjectId id = first->id();
  int replacements = 0;
  float previous_x = 0;
  // Train speed 6 from the loop above still holds, so 3000 frames are 50 s at 12.8, or 640 units
  // of road for the eight replacements asked for below.
  for (int frame = 0; frame < 3000; ++frame) {
    road.world.step();
    const auto all = road.world.find_all_with_tag("work");
    // Exactly one vehicle in every frame: the old one and its replacement may neither overlap nor
    // leave a gap.
    ASSERT_EQ(all.size(), 1u) << "frame " << frame;
    eng::Object& v = *all.front();
    if (v.id() != id) {
      // By now v is the new vehicle, so the old one's last place has to come from previous_x,
      // which is updated only after this check.
      EXPECT_GE(previous_x, work_Script::kEdge);
      EXPECT_FLOAT_EQ(v.position().x, -work_Script::kEdge);
      EXPECT_EQ(v.position().y, kLaneY);
      EXPECT_EQ(v.position().z, kLaneZ);
      EXPECT_GT(v.local_scale().x, 0);
      ++replacements;
      id = v.id();
    }
    previous_x = v.position().x;
  }
  EXPECT_GE(replacements, 8);
}

TEST(WorkLane, ADashPastTheEdgeGetsTheVehicleReplaced) {
  RoadScene road;
  road.build({{"work_Script", 18}});
  road.world.step();
  eng::Object& v = *road.world.find_with_tag("work");
  // Copied out now because v is replaced during the run and must not be read after it.
  const eng::ObjectId id = v.id();
  v.get<work_tap>()->play_trick(1);  // 18 + 5: at the edge whatever the drive adds
  seconds(road, 0.6);
  eng::Object* next = road.world.find_with_tag("work");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->id(), id);
  // Less than one unit from the left edge shows that the vehicle entered there only moments ago.
  EXPECT_LT(next->position().x, -work_Script::kEdge + 1);
}

TEST(WorkLane, TheTemplateIndexChoosesTheWorkingSoundAndNoneFrom28On) {
  RoadScene road;
  road.build({{"work_Script", 0, 29}});
  road.ride->SetSpeed_densha(20);  // quick laps
  work_Script& lane = *find_work_object(road.world);
  std::map<int, std::vector<std::string>> heard;
  eng::ObjectId last;
  // Vehicles come round in no fixed order, so the loop runs until all 29 indexes have been heard;
  // the frame cap ends it if one never turns up.
  for (int frame = 0; frame < 40000 && heard.size() < 29; ++frame) {
    road.world.step();
    eng::Object* v = road.world.find_with_tag("work");
    // Each vehicle is sampled once, in the first frame it is seen; frames with no vehicle are
    // passed over.
    if (!v || v->id() == last) continue;
    last = v->id();
    road.world.clear_played_sounds();
    lane.tap_audio();
    heard[template_index(*v)] = road.sounds();
  }
  // This must come before the lookups below: operator[] would create an empty list for a missing
  // index 28, and the last expectation would then pass without that template ever having appeared.
  ASSERT_EQ(heard.size(), 29u);
  for (int i = 0; i < 28; ++i)
    EXPECT_EQ(heard[i], std::vector<std::string>{kTable[static_cast<size_t>(i)]}) << "template " << i;
  EXPECT_TRUE(heard[28].empty());
}

// Work vehicles standing on their own in the work lane (no controller drives them).
class WorkTap : public ::testing::Test {
 protected:
  void SetUp() override {
    road.build({{"work_Script", -40}});  // the lane's own vehicle far off screen
    plain = road.work_vehicles(1, false)[0];
    working = road.work_vehicles(1, true)[0];
    road.world.step();
  }

  eng::Object& vehicle(const eng::Prefab* t, float x = 0) {
    // Placed at the lane's height and depth, then stepped one frame before the test gets it.
    eng::Object& v = road.world.instantiate(*t, {x, kLaneY, kLaneZ});
    road.world.step();
    return v;
  }

  RoadScene road;
  const eng::Prefab* plain = nullptr;
  const eng::Prefab* working = nullptr;
};

TEST_F(WorkTap, HopLandsOnTheLaneAndDashGoesFiveToTheRight) {
  struct Row {
    int draw;
    const char* clip;
    float dx, top;
  };
  for (const Row& row : {Row{0, "boin", 0, 0.5f}, Row{1, "track", 5, 0}}) {
    SCOPED_TRACE(row.clip);
    eng::Object& v = vehicle(plain, 1);
    // Starting at -1.0, the hop must still peak at -1.4 + 0.5 = -0.9 and come down to -1.4. A hop
    // measured from the current height would peak at -0.5.
    v.set_position({1, -1.0f, kLaneZ});  // an earlier hop left it higher: the hop measures from the lane
    road.world.clear_played_sounds();
    v.get<work_tap>()->play_trick(row.draw);
    EXPECT_EQ(road.sounds(), std::vector<std::string>{row.clip});
    float top = -10;
    for (int f = 0; f < 40; ++f) {
      road.world.step();
      top = std::max(top, v.position().y);
    }
    EXPECT_NEAR(v.position().x, 1 + row.dx, 1e-4f);
    if (row.dx == 0) {
      EXPECT_NEAR(top, kLaneY + row.top, 0.02f);
      EXPECT_NEAR(v.position().y, kLaneY, 1e-4f);
    }
    road.world.destroy(&v);
  }
}

TEST_F(WorkTap, WorkingMachineWorksThenDropsTapsFor27Seconds) {
  eng::Object& v = vehicle(working);
  eng::Object& body = *v.find_child("body");
  road.world.clear_played_sounds();
  ASSERT_TRUE(road.world.tap(body));
  EXPECT_EQ(sounds_of(road), std::vector<std::string>{"powro"});
  road.world.step();
  EXPECT_TRUE(body.animator()->in_state("tap"));
  // At 0.5 s the animation sounds the working sound the lane gives its current vehicle.
  const int current = template_index(*road.world.find_with_tag("work"));
  road.world.clear_played_sounds();
  seconds(road, 0.5);
  EXPECT_EQ(road.sounds(), std::vector<std::string>{kTable[static_cast<size_t>(current)]});

  // Locked until 2.7 s after the tap: nothing at all.
  seconds(road, 2.0);
  road.world.clear_played_sounds();
  // The tap call still returns true during the lock, so only the silence shows that it was
  // ignored.
  ASSERT_TRUE(road.world.tap(body));
  EXPECT_TRUE(road.sounds().empty());
  // Counting from the first tap, 1 + 30 + 120 frames had passed at the silent tap, about 2.52 s.
  // These 12 more make 163 frames, about 2.72 s, just past the lock.
  seconds(road, 0.2);
  EXPECT_FALSE(body.animator()->in_state("tap"));
  ASSERT_TRUE(road.world.tap(body));
  EXPECT_EQ(sounds_of(road), std::vector<std::string>{"powro"});
}

TEST_F(WorkTap, PlainVehicleRollsOnlyAtItsFirstTapAWorkingMachineAtEveryAcceptedTap) {
  for (bool is_working : {false, true}) {
    SCOPED_TRACE(is_working ? "work_2_tap" : "work_tap");
    std::vector<eng::Object*> targets;
    for (int i = 0; i < 300; ++i) {
      eng::Object& v = road.world.instantiate(*(is_working ? working : plain), {0, kLaneY, kLaneZ});
      // A working machine takes its taps on the child "body", a plain vehicle on its root. That is
      // why the cleanup at the end destroys the parent where there is one.
      targets.push_back(is_working ? v.find_child("body") : &v);
    }
    road.world.step();
    int won[2] = {0, 0};
    for (int round = 0; round < 2; ++round) {
      const int start = road.ledger->Heart();
      for (eng::Object* t : targets) ASSERT_TRUE(road.world.tap(*t));
      won[round] = road.ledger->Heart() - start;
      // Waits out the working time, so that in the second round a refused roll cannot be blamed on
      // the lock.
      seconds(road, work_2_tap::kWorkSeconds + 0.1);
    }
    // The roll is random, so the bounds are wide: 4 to 35 wins in 300 taps is roughly 1% to 12%.
    EXPECT_GE(won[0], 4);
    EXPECT_LE(won[0], 35);
    if (is_working) {
      EXPECT_GE(won[1], 4);
      EXPECT_LE(won[1], 35);
    } else {
      EXPECT_EQ(won[1], 0);
    }
    for (eng::Object* t : targets) road.world.destroy(t->parent() ? t->parent() : t);
  }
}
