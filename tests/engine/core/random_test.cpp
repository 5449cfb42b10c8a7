/*
 * Checks the seeded generator's range limits and its repeatable sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

TEST(Random, IntegerDrawExcludesTheUpperBoundAndCoversTheRest) {
  eng::Random r(7);
  std::set<int> seen;
  // That is about 100 draws for each of the 20 values, so a missing one is very unlikely to be
  // chance.
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(0, 20);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 20);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 20u);
  // An empty range gives its lower bound.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(-3, -2), -3);
}

TEST(Random, RealDrawStaysWithinBothEnds) {
  eng::Random r(9);
  // Both start outside the range, so the first draw replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 5000; ++i) {
    const float v = r.range(-1.0f, 2.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 2.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, -0.99f);
  EXPECT_GT(hi, 1.99f);
}

TEST(Random, SameSeedSameSequence) {
  eng::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}
