#pragma once

#include <gtest/gtest.h>

#include "engine/core/math.h"

// What the tween tests share: a component-wise check of a vector, and the easing curve they meet most,
// written out so that a test does not check the curves against themselves.
inline void expect_near(const eng::Vec3& a, const eng::Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

inline float out_quad(float t) {
  return 1 - (1 - t) * (1 - t);
}
