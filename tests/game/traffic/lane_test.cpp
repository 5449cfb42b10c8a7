#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/traffic/Car_Script.h"
#include "game/traffic/Car_Script1.h"
#include "game/traffic/Car_Script2.h"
#include "tests/game/traffic/road_scene.h"

namespace {

const CarLane& lane_of(const std::string& cls) {
  return cls == "Car_Script"    ? Car_Script::kLane
         : cls == "Car_Script1" ? Car_Script1::kLane
                                : Car_Script2::kLane;
}

bool in_far_lane(const eng::Object& car, const CarLane& lane) {
  return car.local_scale().x < 0 && car.position().y == lane.far_y && car.position().z == lane.far_z;
}

bool in_near_lane(const eng::Object& car, const CarLane& lane) {
  return car.local_scale().x > 0 && car.position().y == lane.near_y && car.position().z == lane.near_z;
}

// Steps until the lane pair's car meets a condition; false after `limit` frames.
bool run_until(RoadScene& road, const CarLane& lane, const std::function<bool(const eng::Object&)>& done,
               int limit = 5000) {
  for (int i = 0; i < limit; ++i) {
    road.world.step();
    if (eng::Object* car = road.world.find_with_tag(lane.tag); car && done(*car)) return true;
  }
  return false;
}

}  // namespace

TEST(CarLanes, StepsFollowTheSpeedTableOneFrameLate) {
  // Units per second on screen (positive: to the right) for train speeds 0, 2, 4, 6.
  struct Row {
    const char* cls;
    float near[4];
    float far[4];
  };
  const Row rows[] = {
      {"Car_Script", {-6, -2.4f, 1.2f, 4.8f}, {6, 9.6f, 13.2f, 16.8f}},
      {"Car_Script1", {-6.5f, -2.9f, 0.7f, 4.3f}, {6.5f, 10.1f, 13.7f, 17.3f}},
      {"Car_Script2", {-7, -3.4f, 0.2f, 3.8f}, {5, 8.6f, 12.2f, 15.8f}},
  };
  const float speeds[] = {0, 2, 4, 6};
  for (const Row& row : rows) {
    const CarLane& lane = lane_of(row.cls);
    for (bool far : {false, true}) {
      for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(std::string(row.cls) + (far ? " far" : " near") + " at speed " +
                     std::to_string(speeds[k]));
        RoadScene road;
        road.build({{row.cls, 0}});
        // At rest, bring a car of the lane into the middle of the screen.
        ASSERT_TRUE(run_until(road, lane, [&](const eng::Object& car) {
          return (far ? in_far_lane(car, lane) : in_near_lane(car, lane)) && std::fabs(car.position().x) < 8;
        }));
        eng::Object* car = road.world.find_with_tag(lane.tag);
        const eng::ObjectId id = car->id();
        const float dt = road.world.delta_time();
        road.ride->SetSpeed_densha(speeds[k]);

        float x = car->position().x;
        road.world.step();  // still the speed copied before the change
        EXPECT_NEAR((car->position().x - x) / dt, far ? row.far[0] : row.near[0], 2e-3f);
        x = car->position().x;
        road.world.step();
        ASSERT_EQ(road.world.find_with_tag(lane.tag)->id(), id);
        EXPECT_NEAR((car->position().x - x) / dt, far ? row.far[k] : row.near[k], 2e-3f);
      }
    }
  }
}

TEST(CarLanes, FirstCarOnTheLeftEdgeIsReplacedOnceOnTheNextFrameByAFarLaneCar) {
  for (const char* cls : {"Car_Script1", "Car_Script2"}) {
    SCOPED_TRACE(cls);
    const CarLane& lane = lane_of(cls);
    RoadScene road;
    road.build({{cls, 7}});  // the controller's own x plays no part
    road.world.step();
    eng::Object* first = road.world.find_with_tag(lane.tag);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(in_near_lane(*first, lane));
    EXPECT_FLOAT_EQ(first->position().x, -lane.edge);
    const eng::ObjectId first_id = first->id();

    road.world.step();  // the replacement waits one frame; the edge is seen again without a second routine
    eng::Object* second = road.world.find_with_tag(lane.tag);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id(), first_id);
    EXPECT_TRUE(in_far_lane(*second, lane));
    EXPECT_FLOAT_EQ(second->position().x, -lane.edge);
    EXPECT_FLOAT_EQ(second->local_scale().x, -1);

    road.world.step();  // a second routine would have replaced it again here
    eng::Object* third = road.world.find_with_tag(lane.tag);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->id(), second->id());
    EXPECT_NEAR(third->position().x, -lane.edge + lane.speed_right / 60, 1e-4f);
    EXPECT_EQ(road.world.find_all_with_tag(lane.tag).size(), 1u);
  }
}

TEST(CarLanes, EachPairShuttlesWithExactlyOneCarAtEveryFrame) {
  RoadScene road;
  road.build({{"Car_Script", 5}, {"Car_Script1", 0}, {"Car_Script2", 0}});
  struct Entry {
    float x;
    bool far;
  };
  const char* classes[] = {"Car_Script", "Car_Script1", "Car_Script2"};
  std::vector<Entry> entries[3];
  eng::ObjectId last[3];
  float left_at[3] = {0, 0, 0};
  for (int frame = 1; frame <= 6000; ++frame) {
    // At rest, then a slow train: the near-lane cars still drive left.
    if (frame == 3000) road.ride->SetSpeed_densha(2);
    road.world.step();
    for (int i = 0; i < 3; ++i) {
      const CarLane& lane = lane_of(classes[i]);
      const auto all = road.world.find_all_with_tag(lane.tag);
      ASSERT_EQ(all.size(), 1u) << classes[i] << " at frame " << frame;
      eng::Object* car = all.front();
      if (car->id() != last[i]) {
        const bool far = in_far_lane(*car, lane);
        ASSERT_TRUE(far || in_near_lane(*car, lane)) << classes[i];
        // The car before it left the screen at the edge it was driving to.
        if (!entries[i].empty()) {
          if (far)
            EXPECT_LE(left_at[i], -lane.edge) << classes[i];
          else
            EXPECT_GE(left_at[i], lane.edge) << classes[i];
        }
        entries[i].push_back({car->position().x, far});
        last[i] = car->id();
      }
      left_at[i] = car->position().x;
    }
  }
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(classes[i]);
    const CarLane& lane = lane_of(classes[i]);
    ASSERT_GE(entries[i].size(), 8u);
    // Car_Script starts at its own x in the near lane and drives on in its first frame; the others' first
    // car stands one frame on the left edge.
    EXPECT_FLOAT_EQ(entries[i][0].x, i == 0 ? 5.0f - 6.0f / 60 : -lane.edge);
    EXPECT_FALSE(entries[i][0].far);
    for (size_t k = 1; k < entries[i].size(); ++k) {
      EXPECT_EQ(entries[i][k].far, k % 2 == 1) << k;
      EXPECT_FLOAT_EQ(entries[i][k].x, entries[i][k].far ? -lane.edge : lane.edge) << k;
    }
  }
}

TEST(CarLanes, OvertakenNearLaneCarComesBackAtOnceAtTheReentryX) {
  for (const char* cls : {"Car_Script", "Car_Script2"}) {
    SCOPED_TRACE(cls);
    const CarLane& lane = lane_of(cls);
    RoadScene road;
    road.build({{cls, 0}});
    ASSERT_TRUE(run_until(road, lane, [&](const eng::Object& car) {
      return in_near_lane(car, lane) && std::fabs(car.position().x) < 10;
    }));
    road.ride->SetSpeed_densha(6);  // the near lane now moves right at 4.8 (3.8) units per second
    eng::ObjectId id = road.world.find_with_tag(lane.tag)->id();
    float previous_x = 0;
    int reentries = 0;
    for (int frame = 0; frame < 3000; ++frame) {
      road.world.step();
      const auto all = road.world.find_all_with_tag(lane.tag);
      ASSERT_EQ(all.size(), 1u);
      eng::Object* car = all.front();
      EXPECT_TRUE(in_near_lane(*car, lane)) << "frame " << frame;
      if (car->id() != id) {
        // Replaced in the frame that found the old car past the right edge.
        EXPECT_GT(previous_x, lane.edge);
        EXPECT_FLOAT_EQ(car->position().x, lane.reentry_x);
        ++reentries;
        id = car->id();
      }
      previous_x = car->position().x;
    }
    EXPECT_GE(reentries, 3);
  }
}
