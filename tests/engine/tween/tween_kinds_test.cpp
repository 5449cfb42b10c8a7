#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_checks.h"

namespace {

using eng::Ease;
using eng::RotateMode;
using eng::Vec3;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

class TweenKinds : public testing::Test {
 protected:
  // Frames of 0.1 s, so that a tween of 1 s is at progress k / 10 after frame k.
  eng::World world{eng::WorldConfig{.frame_time = 0.1}};
  eng::Tweens& tweens = world.system<eng::Tweens>();
  eng::Object& object(const Vec3& at, eng::Object* parent = nullptr) {
    eng::Object& o = world.create_object("o", parent);
    o.set_local_position(at);
    return o;
  }
};

TEST_F(TweenKinds, MovesGoToWorldOrLocalPlacesAndOneAxisMovesLeaveTheOtherAxesFree) {
  eng::Object& a = object({1, 1, 1});
  tweens.move(a, {3, 5, -1}, 1.0f).ease(Ease::Linear);
  // A slide on x and a hop on y of the same object run side by side.
  eng::Object& b = object({0, 0, 4});
  tweens.move_x(b, 2, 1.0f).ease(Ease::Linear);
  tweens.move_y(b, -1, 0.5f).ease(Ease::Linear);
  eng::Object& parent = object({10, 0, 0});
  parent.set_local_scale({2, 2, 2});
  eng::Object& c = object({1, 1, 0}, &parent);
  tweens.local_move(c, {2, 3, 0}, 1.0f).ease(Ease::Linear);
  tweens.local_move_x(object({0, 0, 0}, &parent), 5, 1.0f);
  world.run_frames(5);
  expect_near(a.position(), {2, 3, 0});
  expect_near(b.position(), {1, -1, 4});
  expect_near(c.local_position(), {1.5f, 2, 0});
  expect_near(c.position(), {13, 4, 0});
  world.run_frames(5);
  EXPECT_EQ(a.position(), (Vec3{3, 5, -1}));
  EXPECT_EQ(b.position(), (Vec3{2, -1, 4}));
  EXPECT_EQ(c.local_position(), (Vec3{2, 3, 0}));
  EXPECT_EQ(parent.children()[1]->local_position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(tweens.running_count(), 0u);
}

TEST_F(TweenKinds, AWorldAxisMoveHoldsTheWorldAxisWhileTheParentMovesTurnsAndScales) {
  // Both parents are turned a quarter, so the children's local x points up the world y.
  eng::Object& moving = object({5, 0, 0});
  moving.set_local_rotation({0, 0, 90});
  moving.set_local_scale({2, 2, 1});
  eng::Object& rides = object({1, 0, 0}, &moving);
  eng::Object& turning = object({-5, 0, 0});
  turning.set_local_rotation({0, 0, 90});
  eng::Object& swings = object({1, 0, 0}, &turning);
  expect_near(rides.position(), {5, 2, 0});
  expect_near(swings.position(), {-5, 1, 0});
  // The parents' tweens come first in each update; their delay of one frame keeps the children's start values
  // (read at the first update) where they stand now.
  tweens.move_x(moving, 8, 1.0f).ease(Ease::Linear).delay(0.1f);
  tweens.scale_xy(moving, 3, 1.0f).ease(Ease::Linear).delay(0.1f);
  tweens.rotate(turning, {0, 0, 180}, 1.0f).ease(Ease::Linear).delay(0.1f);
  tweens.move_y(rides, 6, 1.0f).ease(Ease::Linear);
  tweens.move_y(swings, 3, 1.0f).ease(Ease::Linear);
  for (int k = 1; k <= 10; ++k) {
    world.step();
    const float t = k / 10.0f;
    const float parent_t = (k - 1) / 10.0f;
    // The tweened axis is the world's; x is the parent's business: it carries the child along.
    expect_near(rides.position(), {5 + 3 * parent_t, 2 + 4 * t, 0});
    EXPECT_NEAR(swings.position().y, 1 + 2 * t, 1e-4f) << "frame " << k;
    EXPECT_NEAR(swings.position().z, 0, 1e-5f);
  }
  // The turn swung the child left of its parent while its height was held.
  EXPECT_LT(swings.position().x, -5.5f);
}

TEST_F(TweenKinds, ALocalYMoveUnderATurningCentreActsInTheCentresSpace) {
  // A vehicle swings round a temporary centre: the sequence is built, then the vehicle is attached keeping
  // its world position, and the tweens read their start values at their first update.
  eng::World w;  // 60 frames a second
  auto& tw = w.system<eng::Tweens>();
  eng::Object& vehicle = w.create_object("vehicle");
  vehicle.set_local_position({0, 0, 13});
  eng::Object& centre = w.create_object("RotationCenter");
  centre.set_local_position({0, 2, 13});
  tw.sequence()
      .append(tw.local_move_y(vehicle, 1, 0.5f))
      .join(tw.rotate(centre, {0, 0, 360}, 1.5f, RotateMode::FullAngle));
  vehicle.set_parent(&centre, true);
  expect_near(vehicle.local_position(), {0, -2, 0});

  auto expected = [](float t) {
    const float ly = -2 + 3 * out_quad(std::min(t / 0.5f, 1.0f));
    const float angle = 360 * out_quad(t / 1.5f) * kDegToRad;
    return Vec3{-ly * std::sin(angle), 2 + ly * std::cos(angle), 13};
  };
  w.run_frames(15);
  expect_near(vehicle.position(), expected(0.25f));
  w.run_frames(45);
  expect_near(vehicle.position(), expected(1.0f));
  EXPECT_EQ(vehicle.local_position().y, 1);
  w.run_frames(30);
  EXPECT_EQ(centre.local_rotation().z, 360);
  expect_near(vehicle.position(), {0, 3, 13});
}

TEST_F(TweenKinds, AJumpFollowsTheLineWithEasedXAndZAndHopsOfTheGivenHeight) {
  eng::Object& o = object({0, 1, 0});
  tweens.jump(o, {4, 3, 2}, 0.5f, 2, 1.0f).ease(Ease::Linear);
  world.run_frames(2);  // t = 0.2: the first hop is on its way up
  expect_near(o.position(), {0.8f, 1.4f + 0.5f * out_quad(0.8f), 0.4f});
  world.run_frames(3);  // t = 0.5: between the hops, on the line
  expect_near(o.position(), {2, 2, 1});
  world.run_frames(2);  // t = 0.7: the second hop on its way up
  expect_near(o.position(), {2.8f, 2.4f + 0.5f * out_quad(0.8f), 1.4f});
  world.run_frames(3);
  EXPECT_EQ(o.position(), (Vec3{4, 3, 2}));

  // x and z take the tween's easing; the hop keeps to time.
  eng::Object& p = object({0, 0, 0});
  tweens.jump(p, {10, 0, 0}, 1, 1, 1.0f).ease(Ease::OutQuad);
  world.run_frames(5);
  expect_near(p.position(), {7.5f, 1, 0});
}

struct RotateCase {
  float from;
  float to;
  RotateMode mode;
  float at_half;  // linear easing
};

class RotateWays : public TweenKinds, public testing::WithParamInterface<RotateCase> {};

TEST_P(RotateWays, TurnsTheShortestWayOrThroughTheFullAngleAndEndsOnTheGivenAngle) {
  const RotateCase c = GetParam();
  eng::Object& o = object({0, 0, 0});
  o.set_local_rotation({0, 0, c.from});
  tweens.rotate(o, {0, 0, c.to}, 1.0f, c.mode).ease(Ease::Linear);
  world.run_frames(5);
  EXPECT_NEAR(o.local_rotation().z, c.at_half, 1e-3f);
  world.run_frames(5);
  EXPECT_EQ(o.local_rotation().z, c.to);
}

INSTANTIATE_TEST_SUITE_P(Modes, RotateWays,
                         testing::Values(RotateCase{350, 10, RotateMode::Fast, 360},
                                         RotateCase{10, 350, RotateMode::Fast, 0},
                                         RotateCase{0, 270, RotateMode::Fast, -45},
                                         RotateCase{0, 1080, RotateMode::FullAngle, 540},
                                         RotateCase{0, -1080, RotateMode::FullAngle, -540},
                                         RotateCase{90, 360, RotateMode::FullAngle, 225}));

TEST_F(TweenKinds, ARotationTargetsTheWorldAngleUnderATurnedParent) {
  eng::Object& parent = object({0, 0, 0});
  parent.set_local_rotation({0, 0, 30});
  eng::Object& child = object({1, 0, 0}, &parent);
  tweens.rotate(child, {0, 0, 90}, 1.0f);
  world.run_frames(10);
  EXPECT_NEAR(child.world_rotation_z(), 90, 1e-4f);
  EXPECT_NEAR(child.local_rotation().z, 60, 1e-4f);
}

TEST_F(TweenKinds, ScaleSetsTheVectorOrXAndYTogetherAndFadeSetsTheSpriteAlpha) {
  eng::Object& a = object({0, 0, 0});
  tweens.scale(a, {2, 3, 0}, 1.0f).ease(Ease::Linear);
  eng::Object& b = object({0, 0, 0});
  b.set_local_scale({1, 1, 5});
  tweens.scale_xy(b, 1.1f, 1.0f).ease(Ease::Linear);
  eng::Object& c = object({0, 0, 0});
  eng::Sprite& sprite = c.add_sprite();
  tweens.fade(c, 0, 1.0f);
  eng::Object& bare = object({0, 0, 0});  // no sprite: the fade only keeps time
  bool bare_done = false;
  tweens.fade(bare, 0, 1.0f).on_complete([&] { bare_done = true; });
  world.run_frames(5);
  expect_near(a.local_scale(), {1.5f, 2, 0.5f});
  expect_near(b.local_scale(), {1.05f, 1.05f, 5});
  EXPECT_NEAR(sprite.alpha(), 0.25f, 1e-5f);
  world.run_frames(5);
  EXPECT_EQ(a.local_scale(), (Vec3{2, 3, 0}));
  EXPECT_EQ(b.local_scale(), (Vec3{1.1f, 1.1f, 5}));
  EXPECT_EQ(sprite.alpha(), 0);
  EXPECT_TRUE(bare_done);
}

TEST_F(TweenKinds, ADelayedCallRunsOnceWhenItsSecondsHavePassed) {
  int calls = 0;
  tweens.delayed_call(0.5f, [&] { ++calls; });
  world.run_frames(4);
  EXPECT_EQ(calls, 0);
  world.step();
  EXPECT_EQ(calls, 1);
  world.run_frames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tweens.running_count(), 0u);
}

}  // namespace
