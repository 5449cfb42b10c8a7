#include "engine/input/parental_gate.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using Objects = std::vector<eng::Object*>;

TEST(ParentalGate, TheNewestShownGateIsAnsweredKeyByKey) {
  eng::World world;
  eng::ParentalGates& gates = world.system<eng::ParentalGates>();
  EXPECT_TRUE(gates.answer_taps(true).empty());
  EXPECT_FALSE(gates.any_open());
  eng::Object& first = world.create_object("First");
  eng::Object& one = world.create_object("One", &first);
  eng::Object& two = world.create_object("Two", &first);
  gates.opened(first, {&one, &two}, {&two, &two});
  eng::Object& second = world.create_object("Second");
  eng::Object& key = world.create_object("Key", &second);
  eng::Object& ok = world.create_object("Ok", &second);
  gates.opened(second, {&key, &ok}, {&ok});
  EXPECT_EQ(gates.answer_taps(true), (Objects{&key, &ok}));
  EXPECT_EQ(gates.answer_taps(false), (Objects{&ok}));
  // Asked again (a new question), the gate's taps are replaced, not added.
  gates.opened(second, {&ok, &key}, {&key});
  EXPECT_EQ(gates.answer_taps(true), (Objects{&ok, &key}));
  // Its keys put away (the gate waits): it is open, but nothing answers it.
  key.set_shown(false);
  EXPECT_TRUE(gates.any_open());
  EXPECT_TRUE(gates.answer_taps(true).empty());
  world.destroy(&second);
  world.step();
  EXPECT_EQ(gates.answer_taps(true), (Objects{&one, &two}));
  first.set_shown(false);
  EXPECT_FALSE(gates.any_open());
}

TEST(ParentalGate, APauseLastsUntilItsTimeAndOutlivesTheScene) {
  eng::World world;
  eng::ParentalGates& gates = world.system<eng::ParentalGates>();
  EXPECT_FALSE(gates.paused(0));
  gates.pause_until(20);
  gates.pause_until(5);  // a shorter pause does not cut a longer one short
  EXPECT_TRUE(gates.paused(19.9));
  EXPECT_FALSE(gates.paused(20));
  gates.clear();  // a new scene
  EXPECT_TRUE(gates.paused(10));
}

}  // namespace
