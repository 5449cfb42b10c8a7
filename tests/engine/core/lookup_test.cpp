/*
 * Checks how a World finds objects by tag, name, path and id. Tag and name lookups return the
 * earliest created match and pass over hidden or destroyed objects, while find_child searches
 * under one object and sees hidden ones too. An id stops resolving once its object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/world.h"

TEST(Lookup, ByTagAndNameReturnTheEarliestLiveShownObject) {
  eng::World world;
  eng::Object& first = world.create_object("car");
  first.set_tag("car_0");
  eng::Object& second = world.create_object("car");
  second.set_tag("car_0");
  EXPECT_EQ(world.find_with_tag("car_0"), &first);
  EXPECT_EQ(world.find("car"), &first);

  first.set_shown(false);
  EXPECT_EQ(world.find_with_tag("car_0"), &second);
  first.set_shown(true);
  world.destroy(&first);
  EXPECT_EQ(world.find_with_tag("car_0"), &second);
  // Lookups leave the destroyed object out at once; the answers must stay the same after the step
  // that removes it.
  EXPECT_EQ(world.find_all_with_tag("car_0").size(), 1u);
  world.step();
  EXPECT_EQ(world.find_with_tag("car_0"), &second);
  EXPECT_EQ(world.find_with_tag("missing"), nullptr);
}

TEST(Lookup, AViewIntoALongerTextFindsByItsOwnLength) {
  eng::World world;
  eng::Object& car = world.create_object("car");
  car.set_tag("car_0");
  const std::string text = "car_0_and_more";
  // The view is "car_0", but the characters behind it run on to "_and_more", so a lookup that read
  // up to the terminator would miss. Four characters, "car_", must not match as a prefix.
  EXPECT_EQ(world.find_with_tag(std::string_view(text).substr(0, 5)), &car);
  EXPECT_EQ(world.find(std::string_view(text).substr(0, 3)), &car);
  EXPECT_EQ(world.find_with_tag(std::string_view(text).substr(0, 4)), nullptr);
  EXPECT_EQ(world.find_all_with_tag(std::string_view(text).substr(0, 5)).size(), 1u);
}

TEST(Lookup, RetaggingKeepsCreationOrder) {
  eng::World world;
  eng::Object& older = world.create_object("older");
  eng::Object& newer = world.create_object("newer");
  // The newer object is tagged first, so an index kept in tagging order would return the wrong
  // one.
  newer.set_tag("popup");
  older.set_tag("popup");
  EXPECT_EQ(world.find_with_tag("popup"), &older);
  older.set_tag("other");
  EXPECT_EQ(world.find_with_tag("popup"), &newer);
  newer.set_name("renamed");
  EXPECT_EQ(world.find("renamed"), &newer);
  EXPECT_EQ(world.find("newer"), nullptr);
}

TEST(Lookup, NamedChildIsFoundUnderItsParentEvenWhenHidden) {
  eng::World world;
  eng::Object& canvas = world.create_object("Canvas");
  eng::Object& panel = world.create_object("LoadPanel", &canvas);
  world.create_object("Inner", &panel);
  panel.set_shown(false);
  EXPECT_EQ(world.find("LoadPanel"), nullptr);
  EXPECT_EQ(canvas.find_child("LoadPanel"), &panel);
  EXPECT_NE(canvas.find_child("LoadPanel/Inner"), nullptr);
  EXPECT_EQ(canvas.find_child("Nope"), nullptr);
}

TEST(Lookup, IdsGoStaleWhenTheSlotIsReused) {
  eng::World world;
  eng::Object& a = world.create_object("a");
  const eng::ObjectId id = a.id();
  world.destroy(&a);
  // The destroyed object is removed in this step, which frees its slot for b.
  world.step();
  eng::Object& b = world.create_object("b");
  EXPECT_EQ(b.id().index, id.index);  // the slot is reused...
  EXPECT_EQ(world.get(id), nullptr);  // ...but the old id does not reach the new object
  EXPECT_EQ(world.get(b.id()), &b);
}
