/*
 * Checks what a tapped car does by running real frames and reading its position, turn and recorded
 * sounds. Tests of the tricks call play_trick with a fixed draw, which takes chance out of them,
 * while the heart test goes through world.tap and counts wins over many cars. Each car gets one
 * frame before use, so that it has started and knows its starting height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/traffic/car_tap.h"
#include "tests/game/traffic/road_scene.h"

namespace {

using Trick = car_tap::Trick;

// Cars standing on their own (no lane controller moves them), in the near lane of the first pair.
class CarTap : public ::testing::Test {
 protected:
  void SetUp() override {
    road.build();
    templates = road.cars("car_0", 1);
    road.world.step();  // the ledger and the board start
  }

  // A started car at a position.
  eng::Object& car(eng::Vec3 at = {0, -2.4f, 9}) {
    eng::Object& c = road.world.instantiate(*templates[0], at);
    road.world.step();
    return c;
  }

  // Converts to whole frames at 60 a second. Rounding keeps a product that falls just short of a
  // whole number from losing a frame.
  void seconds(double s) { road.world.run_frames(static_cast<int>(std::lround(s * 60))); }

  RoadScene road;
  std::vector<const eng::Prefab*> templates;
};

}  // namespace

TEST_F(CarTap, EveryDrawPlaysTheTrickAndSoundOfTheTable) {
  struct Row {
    Trick trick;
    const char* clip;
  };
  const Row H_boin{Trick::Hop, "boin"}, H_po{Trick::Hop, "po"}, H_paf{Trick::Hop, "paf"},
      H_horn2{Trick::Hop, "carhorn2"}, L_horn{Trick::SlideLeft, "carhorn"}, L_po{Trick::SlideLeft, "po"},
      L_horn2{Trick::SlideLeft, "carhorn2"}, R_po{Trick::SlideRight, "po"},
      R_horn2{Trick::SlideRight, "carhorn2"}, FL{Trick::FlyLeft, "fuii2"}, FR{Trick::FlyRight, "fuii2"};
  // The index is the draw. Of the 31 draws 16 hop, 10 slide left, 3 slide right and one flies each
  // way.
  const Row table[31] = {H_boin, L_horn, R_po,   FL,      FR,     H_po,    H_po,    H_po,
                         H_boin, L_po,   L_po,   H_paf,   H_paf,  H_paf,   H_paf,   H_boin,
                         H_boin, H_boin, H_boin, H_horn2, H_boin, H_boin,  L_horn2, L_horn2,
                         L_po,   L_po,   L_po,   L_po,    L_po,   R_horn2, R_horn2};
  for (int r = 0; r < 31; ++r) {
    SCOPED_TRACE("draw " + std::to_string(r));
    eng::Object& c = car();
    road.world.clear_played_sounds();
    c.get<car_tap>()->play_trick(r);
    EXPECT_EQ(road.sounds(), std::vector<std::string>{table[r].clip});

    // A hop ends where it began, so only its peak, -2.4 + 0.5 = -1.9, tells it from a car that did
    // nothing.
    float top = c.position().y;
    for (int f = 0; f < 60; ++f) {
      road.world.step();
      top = std::max(top, c.position().y);
    }
    const eng::Vec3 p = c.position();
    const float turn = c.world_rotation_z();
    // Set by every branch but the last, where FAIL leaves the test before the value is read.
    Trick seen;
    if (std::fabs(p.x) < 1e-4f && std::fabs(p.y + 2.4f) < 1e-4f && std::fabs(top + 1.9f) < 0.02f && turn == 0)
      seen = Trick::Hop;
    else if (std::fabs(p.x + 2) < 1e-4f && p.y == -2.4f && turn == 0)
      seen = Trick::SlideLeft;
    else if (std::fabs(p.x - 2) < 1e-4f && p.y == -2.4f && turn == 0)
      seen = Trick::SlideRight;
    else if (p.x < -10 && p.y > -2 && turn > 180)
      seen = Trick::FlyLeft;
    else if (p.x > 10 && p.y > -2 && turn < -180)
      seen = Trick::FlyRight;
    else
      FAIL() << "no trick at " << p.x << ", " << p.y << " turned " << turn;
    EXPECT_EQ(seen, table[r].trick);
    road.world.destroy(&c);
  }
}

TEST_F(CarTap, FlightGoesFarOffTurningThreeTimes) {
  eng::Object& c = car();
  c.get<car_tap>()->play_trick(4);  // to the right
  seconds(2.05);
  EXPECT_NEAR(c.world_rotation_z(), -1080, 1e-3f);
  // The three turns, 3 * 360 = 1080 degrees, are over after two seconds, but the travel takes
  // about twenty: 200 units sideways and 10 up.
  seconds(18);
  EXPECT_NEAR(c.position().x, 200, 1e-3f);
  EXPECT_NEAR(c.position().y, -2.4f + 10, 1e-3f);
  EXPECT_FLOAT_EQ(c.position().z, 9);
}

TEST_F(CarTap, SlideIsMeasuredFromTheCarsXAtItsTap) {
  eng::Object& c = car({3, -2.4f, 9});
  car_tap& tap = *c.get<car_tap>();
  tap.play_trick(1);  // left
  seconds(0.6);
  EXPECT_NEAR(c.position().x, 1, 1e-4f);
  tap.play_trick(9);  // left again, after the first has ended: 4 left of the first start
  seconds(0.6);
  EXPECT_NEAR(c.position().x, -1, 1e-4f);

  tap.play_trick(2);  // right, and again halfway
  seconds(0.25);
  // The second tap comes while x is between -1 and its target 1. The new slide must end 2 right of
  // this point, so the first one may no longer pull the car to 1.
  const float halfway = c.position().x;
  ASSERT_GT(halfway, -1);
  ASSERT_LT(halfway, 1);
  tap.play_trick(29);
  seconds(0.6);
  EXPECT_NEAR(c.position().x, halfway + 2, 1e-4f);
}

TEST_F(CarTap, HopLandsOnTheHeightTheCarHadWhenItStarted) {
  eng::Object& c = car();
  c.set_position({0, -1, 9});  // an earlier trick left it higher
  car_tap& tap = *c.get<car_tap>();
  // The hop peaks at -2.4 + 0.5 = -1.9, below the -1 the car was moved to. Measured from where it
  // stood, the peak would be -0.5.
  tap.play_trick(0);
  tap.play_trick(1);         // a slide alongside: x and y move independently
  road.world.run_frames(6);  // the first step ends 0.5 above the starting height, not above where it was
  EXPECT_NEAR(c.position().y, -1.9f, 1e-4f);
  road.world.run_frames(34);
  EXPECT_NEAR(c.position().y, -2.4f, 1e-4f);
  EXPECT_NEAR(c.position().x, -2, 1e-4f);
}

TEST_F(CarTap, OnlyTheFirstTapOnACarRollsForAHeart) {
  // Tapped once each, about one car in twenty releases a heart, 0.5 above where it stands.
  const int start = road.ledger->Heart();
  int won = 0;
  eng::Object* winner = nullptr;
  eng::Object* loser = nullptr;
  for (int i = 0; i < 400; ++i) {
    eng::Object& c = car({static_cast<float>(i % 7), -2.4f, 9});
    road.world.clear_played_sounds();
    // No frame runs between the two counts, so a difference comes from the tap alone.
    const size_t before = road.hearts().size();
    ASSERT_TRUE(road.world.tap(c));
    const auto hearts = road.hearts();
    if (hearts.size() > before) {
      ++won;
      const eng::Vec3 h = hearts.back()->position();
      EXPECT_EQ(h.x, c.position().x);
      EXPECT_FLOAT_EQ(h.y, -2.4f + 0.5f);
      EXPECT_EQ(h.z, 9);
      EXPECT_EQ(road.sounds().front(), "kirakirarin");
      if (!winner) winner = &c;
    } else if (!loser) {
      loser = &c;
    }
    EXPECT_EQ(road.ledger->Heart(), start + won);
  }
  // About 20 wins are expected from 400 taps, with a standard deviation near 4.4, so the bounds
  // leave room for chance.
  EXPECT_GE(won, 8);
  EXPECT_LE(won, 35);
  ASSERT_NE(winner, nullptr);
  ASSERT_NE(loser, nullptr);

  // Later taps on the same cars never offer another chance.
  for (int i = 0; i < 100; ++i) {
    // The single chance is spent whether it won or lost. If every tap rolled, these 200 would
    // bring about ten more hearts.
    road.world.tap(*winner);
    road.world.tap(*loser);
  }
  EXPECT_EQ(road.ledger->Heart(), start + won);
}

TEST_F(CarTap, HeartEffectRemovesItselfAfterItsAnimation) {
  eng::Object& effect = road.world.instantiate(*road.heart_get, {0, 0, 9});
  // The id is kept because the reference can't be used once the effect has removed itself, while
  // looking up the id then gives null.
  const eng::ObjectId id = effect.id();
  seconds(0.95);
  EXPECT_NE(road.world.get(id), nullptr);
  seconds(0.1);
  EXPECT_EQ(road.world.get(id), nullptr);
}
