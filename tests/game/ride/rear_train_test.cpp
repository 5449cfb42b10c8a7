#include <gtest/gtest.h>

#include <set>

#include "game/ride/Ushiro_Densha_Script.h"
#include "game/ride/densha_tap.h"
#include "tests/game/traffic/road_scene.h"

namespace {

eng::Object* rear_train(RoadScene& road) {
  return road.world.find_with_tag("densha_1");
}

bool is_bullet(const eng::Object& train) {
  return train.name()[0] == 's';
}

// Steps until the rear train is replaced; the frames it took, or -1 after `limit` frames. The first frame
// creates the first train.
int frames_until_replaced(RoadScene& road, int limit) {
  if (!rear_train(road)) road.world.step();
  const eng::ObjectId id = rear_train(road)->id();
  for (int f = 1; f <= limit; ++f) {
    road.world.step();
    eng::Object* now = rear_train(road);
    if (!now) return -1;
    if (now->id() != id) return f;
  }
  return -1;
}

// The lever's top speed: from the highest speed at which its fastest notch still acts, that notch until it
// stops acting.
float lever_top_speed(GameControllerScript& ride) {
  ride.SetSpeed_densha(6);
  float before = -1;
  while (ride.Speed_densha() != before) {
    before = ride.Speed_densha();
    ride.Speed_Up_3();
  }
  return ride.Speed_densha();
}

}  // namespace

TEST(RearTrain, OwnStepsPerFramePlusDriftPerSecond) {
  struct Row {
    float speed;
    float bullet;        // per frame at 60 frames per second
    float conventional;  // per frame
  };
  const Row rows[] = {{0, -0.2f, 0.05f}, {3, -0.13f, 0.12f}, {6, -0.06f, 0.19f}};
  for (const Row& row : rows) {
    SCOPED_TRACE("speed " + std::to_string(row.speed));
    RoadScene road;
    road.build({}, true, 10);
    road.ride->SetSpeed_densha(row.speed);
    road.world.step();
    eng::Object* bullet = rear_train(road);
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(is_bullet(*bullet));
    EXPECT_EQ(bullet->position().y, 2.4f);
    EXPECT_EQ(bullet->position().z, 46);
    // Its first frame drifts by the speed copied before the runner ran: none yet.
    EXPECT_NEAR(bullet->position().x, 10 - 0.2f, 1e-5f);
    float x = bullet->position().x;
    road.world.step();
    EXPECT_NEAR(bullet->position().x - x, row.bullet, 1e-5f);

    ASSERT_GT(frames_until_replaced(road, 2000), 0);
    eng::Object* conventional = rear_train(road);
    EXPECT_FALSE(is_bullet(*conventional));
    EXPECT_EQ(conventional->position().x, -23);
    road.world.step();
    x = conventional->position().x;
    road.world.step();
    EXPECT_NEAR(conventional->position().x - x, row.conventional, 1e-5f);
  }
}

TEST(RearTrain, AlternatesKindsWithPausesOfZeroToTwoSeconds) {
  RoadScene road;
  road.build({}, true, 20);
  road.ride->SetSpeed_densha(4);
  std::set<uint64_t> pauses;  // frames from the one that finds the end of a run to the replacement
  eng::ObjectId train;
  bool bullet = false;
  float last_x = 0;
  uint64_t end_seen = 0;
  int turnarounds = 0;
  for (int f = 0; f < 40000 && turnarounds < 40; ++f) {
    road.world.step();
    ASSERT_EQ(road.world.find_all_with_tag("densha_1").size(), 1u);
    eng::Object* now = rear_train(road);
    if (f > 0 && now->id() != train) {
      ASSERT_NE(end_seen, 0u);
      pauses.insert(road.world.frame() - end_seen);
      // A bullet train ends its run on the left and a conventional train sets off there, and back.
      EXPECT_NE(is_bullet(*now), bullet);
      EXPECT_EQ(now->position().x, is_bullet(*now) ? 23 : -23);
      EXPECT_EQ(now->position().y, 2.4f);
      EXPECT_EQ(now->position().z, 46);
      ++turnarounds;
      end_seen = 0;
    } else if (f > 0 && now->position().x == last_x && end_seen == 0) {
      EXPECT_TRUE(bullet ? last_x <= -23 : last_x >= 23);
      end_seen = road.world.frame();
    }
    train = now->id();
    bullet = is_bullet(*now);
    last_x = now->position().x;
  }
  EXPECT_EQ(turnarounds, 40);
  // A pause of 0 s replaces the train in the next frame; 1 s and 2 s wait whole seconds of frames.
  EXPECT_EQ(pauses, (std::set<uint64_t>{1, 60, 120}));
}

TEST(RearTrain, BulletTrainArrivesAtEveryLeverSpeedAtSixtyFramesPerSecond) {
  RoadScene probe;
  probe.build();
  const float top = lever_top_speed(*probe.ride);
  EXPECT_NEAR(top, 6.03f, 1e-3f);
  // Frames for the run from 23 to -23: 46 / (0.2 - 1.4 s / 60), plus the frame that finds the end.
  for (float speed : {0.0f, 2.0f, 6.0f, top}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    RoadScene road;
    road.build({}, true, 23);
    road.ride->SetSpeed_densha(speed);
    const int frames = frames_until_replaced(road, 5000);
    ASSERT_GT(frames, 0);
    EXPECT_LE(frames, static_cast<int>(46 / (0.2f - 1.4f * speed / 60)) + 125);
    EXPECT_FALSE(is_bullet(*rear_train(road)));
  }

  // The own step is per frame: at 30 frames per second and speed 6 the drift wins and the train never
  // arrives.
  RoadScene slow({.frame_time = 1.0 / 30});
  slow.build({}, true, 0);
  slow.ride->SetSpeed_densha(6);
  EXPECT_EQ(frames_until_replaced(slow, 3000), -1);
  EXPECT_GT(rear_train(slow)->position().x, 20);
}

TEST(RearTrain, TapHopsAndSoundsEveryTimeAndRollsForAHeartOnce) {
  RoadScene road;
  road.build();
  const auto trains = road.rear_trains("s", 1);
  road.world.step();
  const int start = road.ledger->Heart();

  eng::Object& first = road.world.instantiate(*trains[0], {5, 2.4f, 46});
  road.world.step();
  road.world.clear_played_sounds();
  ASSERT_TRUE(road.world.tap(first));
  EXPECT_EQ(road.sounds().back(), "shinkansen");
  EXPECT_EQ(first.position().y, 2.9f);
  EXPECT_EQ(first.position().x, 5);
  road.world.run_frames(2);
  EXPECT_EQ(first.position().y, 2.9f);
  road.world.step();  // 0.05 s after the tap
  EXPECT_EQ(first.position().y, 2.4f);

  // Two taps within 0.05 s: down again once the later one's wait is over.
  road.world.tap(first);
  road.world.step();
  road.world.tap(first);
  road.world.run_frames(3);
  EXPECT_EQ(first.position().y, 2.4f);

  // Each new train gets one chance; a won chance puts the heart 0.5 above the raised train.
  int won = 0;
  eng::Object* winner = nullptr;
  eng::Object* loser = &first;
  for (int i = 0; i < 400; ++i) {
    eng::Object& t = road.world.instantiate(*trains[0], {static_cast<float>(i % 9), 2.4f, 46});
    road.world.step();
    const size_t before = road.hearts().size();
    road.world.tap(t);
    if (road.hearts().size() > before) {
      ++won;
      const eng::Vec3 h = road.hearts().back()->position();
      EXPECT_EQ(h.x, t.position().x);
      EXPECT_FLOAT_EQ(h.y, 3.4f);
      EXPECT_EQ(h.z, 46);
      if (!winner) winner = &t;
    }
  }
  const int first_won = road.ledger->Heart() - start - won;  // the first train's own chance
  EXPECT_GE(won, 8);
  EXPECT_LE(won, 35);
  ASSERT_NE(winner, nullptr);
  const int total = road.ledger->Heart();
  road.world.clear_played_sounds();
  for (int i = 0; i < 100; ++i) {
    road.world.tap(*winner);
    road.world.tap(*loser);
  }
  EXPECT_EQ(road.ledger->Heart(), total);
  EXPECT_EQ(road.sounds().size(), 200u);
  EXPECT_GE(first_won, 0);
  EXPECT_LE(first_won, 1);
}
