#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "engine/anim/animator.h"
#include "game/traffic/kinkyu_Script.h"
#include "tests/game/traffic/road_scene.h"

namespace {

const CarLane& lane = kinkyu_Script::kLane;

bool in_far_lane(const eng::Object& v) {
  return v.local_scale().x < 0 && v.position().y == lane.far_y && v.position().z == lane.far_z;
}
bool in_near_lane(const eng::Object& v) {
  return v.local_scale().x > 0 && v.position().y == lane.near_y && v.position().z == lane.near_z;
}
bool lights_on(const eng::Object& v) {
  return v.find_child("lights")->animator()->GetBool("tap_kinkyu");
}

// A ride scene with the emergency lane, its first vehicle at x = 0.
struct KinkyuRoad {
  explicit KinkyuRoad(int count = 0) { road.build({{"kinkyu_Script", 0, count}}); }

  eng::Object* vehicle() { return road.world.find_with_tag("kinkyu"); }

  // Steps until the current vehicle meets a condition; false after `limit` frames.
  bool run_until(const std::function<bool(const eng::Object&)>& done, int limit = 5000) {
    for (int i = 0; i < limit; ++i) {
      road.world.step();
      if (eng::Object* v = vehicle(); v && done(*v)) return true;
    }
    return false;
  }
  bool run_to(bool far) {
    return run_until([&](const eng::Object& v) {
      return (far ? in_far_lane(v) : in_near_lane(v)) && std::fabs(v.position().x) < 6;
    });
  }

  // Units per second the current vehicle moves in the next frame.
  float pace() {
    eng::Object* v = vehicle();
    const float x = v->position().x;
    road.world.step();
    return (v->position().x - x) / road.world.delta_time();
  }

  RoadScene road;
};

}  // namespace

TEST(KinkyuLane, FourStepsFollowTheTrainSpeedAndATapDoublesTheOwnPace) {
  // Units per second on screen (positive: to the right) for train speeds 0, 2, 4, 6.
  struct Row {
    bool far;
    bool tapped;
    float pace[4];
  };
  const Row rows[] = {
      {false, false, {-7, -3.4f, 0.2f, 3.8f}},
      {true, false, {7, 10.6f, 14.2f, 17.8f}},
      {false, true, {-14, -10.4f, -6.8f, -3.2f}},
      {true, true, {14, 17.6f, 21.2f, 24.8f}},
  };
  const float speeds[] = {0, 2, 4, 6};
  for (const Row& row : rows) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(std::string(row.far ? "far" : "near") + (row.tapped ? " tapped" : "") + " at speed " +
                   std::to_string(speeds[k]));
      KinkyuRoad k_road;
      ASSERT_TRUE(k_road.run_to(row.far));
      if (row.tapped) {
        ASSERT_TRUE(k_road.road.world.tap(*k_road.vehicle()));
      }
      k_road.road.ride->SetSpeed_densha(speeds[k]);
      // The rush begins with the next frame's step; the train speed is followed one frame late.
      EXPECT_NEAR(k_road.pace(), row.pace[0], 2e-3f);
      EXPECT_NEAR(k_road.pace(), row.pace[k], 2e-3f);
    }
  }
}

const std::vector<std::string> kSirens = {"siren2",         "siren1", "patcar", "siren2", "patcar",
                                          "patcar_america", "patcar", "patcar", "track",  "patcar"};

TEST(KinkyuLane, FirstTapSoundsTheSirenAndRushesSecondTapDoesNothing) {
  KinkyuRoad k;
  ASSERT_TRUE(k.run_to(false));
  eng::Object& v = *k.vehicle();
  kinkyu_Script& lane_controller = *find_kinkyu_object(k.road.world);
  EXPECT_FALSE(lights_on(v));
  EXPECT_EQ(lane_controller.Tap_kinkyu(), 0);
  k.road.world.clear_played_sounds();
  ASSERT_TRUE(k.road.world.tap(v));
  std::vector<std::string> heard = k.road.sounds();
  if (!heard.empty() && heard.back() == "kirakirarin") heard.pop_back();  // a won heart
  EXPECT_EQ(heard, std::vector<std::string>{kSirens[static_cast<size_t>(template_index(v))]});
  EXPECT_TRUE(lights_on(v));
  EXPECT_EQ(lane_controller.Tap_kinkyu(), 1);
  EXPECT_NEAR(k.pace(), -14, 2e-3f);

  // Taken once: no siren, no heart, no second doubling; the lights stay on.
  const int hearts = k.road.ledger->Heart();
  k.road.world.clear_played_sounds();
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(k.road.world.tap(v));
  EXPECT_TRUE(k.road.sounds().empty());
  EXPECT_EQ(k.road.ledger->Heart(), hearts);
  EXPECT_NEAR(k.pace(), -14, 2e-3f);
  EXPECT_TRUE(lights_on(v));
}

TEST(KinkyuLane, ReplacementAtEachEdgeEndsTheRushButAnOvertakenVehicleKeepsIt) {
  struct Row {
    const char* what;
    bool far;         // lane of the tapped vehicle
    float train;      // train speed while it leaves
    bool next_far;    // lane of the one after it
    float next_x;     // where that one starts
    int rush_after;   // the lane's rush flag then
    float next_pace;  // its pace at that train speed
  };
  const Row rows[] = {
      {"left edge", false, 0, true, -23, 0, 7},
      {"right edge", true, 0, false, 23, 0, -7},
      // Overtaken by the train: back at once in the near lane, and the flag was never cleared.
      {"overtaken", false, 10, false, -22, 1, 18 - 14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KinkyuRoad k;
    ASSERT_TRUE(k.run_to(row.far));
    eng::Object* tapped = k.vehicle();
    const eng::ObjectId id = tapped->id();
    ASSERT_TRUE(k.road.world.tap(*tapped));
    k.road.ride->SetSpeed_densha(row.train);
    ASSERT_TRUE(k.run_until([&](const eng::Object& v) { return v.id() != id; }, 2000));
    eng::Object& next = *k.vehicle();
    EXPECT_EQ(k.road.world.find_all_with_tag("kinkyu").size(), 1u);
    EXPECT_TRUE(row.next_far ? in_far_lane(next) : in_near_lane(next));
    EXPECT_FLOAT_EQ(next.position().x, row.next_x);
    EXPECT_EQ(find_kinkyu_object(k.road.world)->Tap_kinkyu(), row.rush_after);
    EXPECT_FALSE(lights_on(next));
    k.road.world.step();  // the replacement's first step
    EXPECT_NEAR(k.pace(), row.next_pace, 2e-3f);
  }
}

TEST(KinkyuLane, TheTemplateIndexChoosesTheSirenAndNoneFromTenOn) {
  // Eleven templates; the train fast enough that near-lane vehicles are overtaken and replaced quickly.
  KinkyuRoad k(11);
  k.road.ride->SetSpeed_densha(20);
  kinkyu_Script& lane_controller = *find_kinkyu_object(k.road.world);
  std::map<int, std::vector<std::string>> heard;
  eng::ObjectId last;
  for (int frame = 0; frame < 20000 && heard.size() < 11; ++frame) {
    k.road.world.step();
    eng::Object* v = k.vehicle();
    if (!v || v->id() == last) continue;
    last = v->id();
    k.road.world.clear_played_sounds();
    lane_controller.tap_audio();
    heard[template_index(*v)] = k.road.sounds();
  }
  ASSERT_EQ(heard.size(), 11u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(heard[i], std::vector<std::string>{kSirens[static_cast<size_t>(i)]}) << "template " << i;
  EXPECT_TRUE(heard[10].empty());

  // A vehicle past the table is silent when tapped but still rushes.
  ASSERT_TRUE(
      k.run_until([](const eng::Object& v) { return template_index(v) == 10 && v.position().x < 0; }, 20000));
  k.road.world.clear_played_sounds();
  ASSERT_TRUE(k.road.world.tap(*k.vehicle()));
  std::vector<std::string> after = k.road.sounds();
  std::erase(after, "kirakirarin");
  EXPECT_TRUE(after.empty());
  EXPECT_NEAR(k.pace(), 36 - 14, 2e-3f);
}

TEST(KinkyuTap, OnlyTheFirstTapOnAVehicleRollsOneInTenForAHeart) {
  // Vehicles standing on their own, without a lane.
  RoadScene road;
  road.build();
  const auto templates = road.kinkyu_vehicles(1);
  std::vector<eng::Object*> vehicles;
  for (int i = 0; i < 400; ++i)
    vehicles.push_back(&road.world.instantiate(*templates[0], {static_cast<float>(i % 9), -2.6f, 8}));
  road.world.step();  // they start
  const int start = road.ledger->Heart();
  int won = 0;
  for (eng::Object* v : vehicles) {
    const size_t before = road.hearts().size();
    ASSERT_TRUE(road.world.tap(*v));
    const auto hearts = road.hearts();
    if (hearts.size() == before) continue;
    ++won;
    EXPECT_EQ(hearts.back()->position().x, v->position().x);
    EXPECT_FLOAT_EQ(hearts.back()->position().y, -2.6f + 0.5f);
  }
  EXPECT_EQ(road.ledger->Heart(), start + won);
  EXPECT_GE(won, 20);
  EXPECT_LE(won, 65);
  for (eng::Object* v : vehicles) road.world.tap(*v);
  EXPECT_EQ(road.ledger->Heart(), start + won);
}
