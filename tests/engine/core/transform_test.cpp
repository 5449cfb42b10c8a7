#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {
void expect_near(const eng::Vec3& a, const eng::Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, ChildFollowsParentMoveRotationAndScale) {
  eng::World world;
  eng::Object& centre = world.create_object("centre");
  centre.set_local_position({2, 1, 0});
  eng::Object& car = world.create_object("car", &centre);
  car.set_local_position({0, 1, 0});
  expect_near(car.position(), {2, 2, 0});
  centre.set_local_rotation({0, 0, 90});  // a quarter turn: local +y points to world -x
  expect_near(car.position(), {1, 1, 0});
  centre.set_local_scale({2, 2, 1});
  expect_near(car.position(), {0, 1, 0});
  car.set_position({5, 5, 0});
  expect_near(car.position(), {5, 5, 0});
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
  eng::World world;
  eng::Object& parent = world.create_object("parent");
  parent.set_local_position({10, 0, 0});
  eng::Object& keep_world = world.create_object("w");
  keep_world.set_local_position({1, 2, 3});
  keep_world.set_parent(&parent, true);
  expect_near(keep_world.position(), {1, 2, 3});
  expect_near(keep_world.local_position(), {-9, 2, 3});

  eng::Object& keep_local = world.create_object("l");
  keep_local.set_local_position({1, 2, 3});
  keep_local.set_parent(&parent, false);
  expect_near(keep_local.position(), {11, 2, 3});
}

TEST(Transform, TranslateLocalMovesAlongTheObjectsOwnAxes) {
  eng::World world;
  eng::Object& o = world.create_object("o");
  o.set_local_rotation({0, 0, 90});
  o.translate_local({1, 0, 0});
  expect_near(o.position(), {0, 1, 0});
  eng::Object& flipped = world.create_object("f");
  flipped.set_local_rotation({0, 180, 0});
  flipped.translate_local({1, 0, 0});
  expect_near(flipped.position(), {-1, 0, 0});
}

// The view always holds the 16:9 box, 17.78 x 10 units: wider screens show more width, narrower more height.
TEST(ScreenShape, TheViewHoldsTheReferenceBoxOnEveryShape) {
  struct Case {
    float width, height, view_width, view_height;
  };
  const Case cases[] = {
      {1280, 720, 17.7778f, 10},        // 16:9, 72 pixels a unit
      {1024, 768, 17.7778f, 13.3333f},  // 4:3: the same width, more height
      {1280, 800, 17.7778f, 11.1111f},  // 16:10
      {2520, 1080, 23.3333f, 10},       // 21:9: the same height, more width
  };
  for (const Case& c : cases) {
    eng::Input input;
    input.set_screen_size(c.width, c.height);
    EXPECT_NEAR(input.view_width(), c.view_width, 1e-3f) << c.width << "x" << c.height;
    EXPECT_NEAR(input.view_height(), c.view_height, 1e-3f) << c.width << "x" << c.height;
    expect_near(input.screen_to_world(c.width, c.height), {c.view_width / 2, c.view_height / 2, 0});
  }
  EXPECT_EQ(eng::Input::pixels_per_unit(1280, 720), 72.0f);  // exact, so 16:9 pictures stay pixel for pixel
}

// An anchored object keeps its distance from its edge of the screen; at 16:9 the anchor changes nothing.
TEST(ScreenShape, AnchorsKeepTheirEdgeAndPositionsRoundTrip) {
  eng::World world;
  eng::Object& canvas = world.create_object("canvas");
  canvas.set_canvas(true);
  eng::Object& lever = world.create_object("lever", &canvas);
  lever.set_local_position({7.4f, 0.5f, 0});
  lever.set_anchor({1, 0, 0});
  eng::Object& bar = world.create_object("bar", &canvas);
  bar.set_local_position({-8.1f, 4.3f, 0});
  bar.set_anchor({-1, 1, 0});

  world.input().set_screen_size(1280, 720);
  expect_near(lever.position(), {7.4f, 0.5f, 0});
  world.input().set_screen_size(2520, 1080);  // 23.33 wide: 2.78 more on each side
  expect_near(lever.position(), {10.1778f, 0.5f, 0});
  expect_near(bar.position(), {-10.8778f, 4.3f, 0});
  world.input().set_screen_size(1024, 768);  // 13.33 tall: 1.67 more above and below
  expect_near(lever.position(), {7.4f, 0.5f, 0});
  expect_near(bar.position(), {-8.1f, 5.9667f, 0});

  // A world position set (a tween, a drag) is kept on this screen; the local position stays relative.
  bar.set_position({-8, 6, 0});
  expect_near(bar.position(), {-8, 6, 0});
  expect_near(bar.local_position(), {-8, 4.3333f, 0});

  // Under a canvas counted in tenths the shift is in tenths too, so it is the same on screen.
  canvas.set_local_scale({0.1f, 0.1f, 1});
  lever.set_local_position({74, 5, 0});
  world.input().set_screen_size(2520, 1080);
  expect_near(lever.position(), {10.1778f, 0.5f, 0});
}

TEST(Transform, ParentFlatInOneAxisStillInvertsTheOthers) {
  // The machine group is scaled flat in depth; a vehicle placed under it must land where it is asked to.
  eng::World world;
  eng::Object& group = world.create_object("group");
  group.set_local_position({1, -2, 13});
  group.set_local_scale({0.03f, 0.03f, 0});
  eng::Object& vehicle = world.create_object("vehicle", &group);
  vehicle.set_position({4, 3, 13});
  expect_near(vehicle.position(), {4, 3, 13});

  group.set_local_rotation({0, 0, 90});
  vehicle.set_position({-2, 6, 13});
  expect_near(vehicle.position(), {-2, 6, 13});
}
