/*
 * Checks the sums a parental gate asks and which open gate an answer goes to. Gates are opened
 * with a root, a right and a wrong button, and the newest one still alive and shown supplies the
 * button; destroying or hiding it hands over to the one before.
 */
#include "engine/input/parental_gate.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace {

TEST(ParentalGate, EverySumHasOneRightAnswerAmongThreeNearOnes) {
  // The fixed seed makes the 500 sums repeat on each run.
  eng::Random random(7);
  std::set<int> right_places;
  for (int i = 0; i < 500; ++i) {
    const eng::GateSum s = eng::make_gate_sum(random);
    ASSERT_GE(s.a, 2);
    ASSERT_LE(s.a, 9);
    ASSERT_GE(s.b, 2);
    ASSERT_LE(s.b, 9);
    ASSERT_EQ(s.answers[static_cast<size_t>(s.right)], s.a + s.b);
    // A set drops duplicates, so size 3 means three different answers.
    EXPECT_EQ(std::set<int>(s.answers.begin(), s.answers.end()).size(), 3u);
    for (int answer : s.answers) EXPECT_LE(std::abs(answer - (s.a + s.b)), 3);
    right_places.insert(s.right);
  }
  EXPECT_EQ(right_places.size(), 3u);  // the right answer is not always in one place
}

TEST(ParentalGate, TheNewestShownGateIsAnswered) {
  eng::World world;
  eng::ParentalGates& gates = world.system<eng::ParentalGates>();
  EXPECT_EQ(gates.answer_button(true), nullptr);
  eng::Object& first = world.create_object("First");
  eng::Object& right1 = world.create_object("Right1", &first);
  eng::Object& wrong1 = world.create_object("Wrong1", &first);
  gates.opened(first, right1, wrong1);
  eng::Object& second = world.create_object("Second");
  eng::Object& right2 = world.create_object("Right2", &second);
  eng::Object& wrong2 = world.create_object("Wrong2", &second);
  gates.opened(second, right2, wrong2);
  EXPECT_EQ(gates.answer_button(true), &right2);
  EXPECT_EQ(gates.answer_button(false), &wrong2);
  world.destroy(&second);
  world.step();
  EXPECT_EQ(gates.answer_button(true), &right1);
  // Hiding is enough to close a gate; the object still exists.
  first.set_shown(false);
  EXPECT_FALSE(gates.any_open());
}

}  // namespace
