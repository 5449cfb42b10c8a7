/*
 * Checks how world positions follow from a parent's position, rotation and scale, and how a
 * requested world position is turned back into a local one. Rotations are in degrees. Comparisons
 * allow 1e-4 on each axis, because turns computed in floating point are not exact.
 */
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
  // The offset (0, 1) is scaled to (0, 2), then turned to (-2, 0), which puts the car at (2 - 2,
  // 1).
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
  // After the quarter turn the object's own +x points to world +y.
  o.translate_local({1, 0, 0});
  expect_near(o.position(), {0, 1, 0});
  eng::Object& flipped = world.create_object("f");
  flipped.set_local_rotation({0, 180, 0});
  flipped.translate_local({1, 0, 0});
  expect_near(flipped.position(), {-1, 0, 0});
}

TEST(Transform, ParentFlatInOneAxisStillInvertsTheOthers) {
  // The machine group is scaled flat in depth; a vehicle placed under it must land where it is asked to.
  eng::World world;
  eng::Object& group = world.create_object("group");
  group.set_local_position({1, -2, 13});
  // With a z scale of 0, any local z ends up at the group's 13, so only x and y can be solved: for
  // x, (4 - 1) / 0.03 = 100.
  group.set_local_scale({0.03f, 0.03f, 0});
  eng::Object& vehicle = world.create_object("vehicle", &group);
  vehicle.set_position({4, 3, 13});
  expect_near(vehicle.position(), {4, 3, 13});

  group.set_local_rotation({0, 0, 90});
  // The offset from the group is (-3, 8). It has to be turned back to (8, 3) before the division
  // by 0.03.
  vehicle.set_position({-2, 6, 13});
  expect_near(vehicle.position(), {-2, 6, 13});
}
