/*
 * Compares the engine's easing curves with separately written formulas, both by calling the ease
 * function and by watching an object that a tween moves. Each curve runs through the same
 * parameterised test, which first checks the formula itself against a known value at one half. A
 * last test covers the curve used when a tween names none.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace {

using eng::Ease;

constexpr double kPi = 3.14159265358979323846;

// The standard curves, written out in their textbook forms.
double closed_form(Ease curve, double t) {
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::OutQuart:
      return -(std::pow(t - 1, 4) - 1);
    case Ease::OutExpo:
      // The formula alone gives 1 - 2^-10, about 0.99902, at t = 1, so the end is set by hand.
      return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::OutBack: {
      const double s = 1.70158;
      const double u = t - 1;
      // Rises above 1 before settling: at t = 0.5, u is -0.5 and the result is 0.25 * 0.35079 + 1
      // = 1.0876975.
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::OutElastic: {
      // At t = 1 the wave still adds about 0.0005, so both ends are returned as they are.
      if (t == 0 || t == 1) return t;
      const double p = 0.3;
      return std::pow(2, -10 * t) * std::sin((t - p / 4) * (2 * kPi) / p) + 1;
    }
    case Ease::OutBounce: {
      // Four parabolas with their low points at 0, 0.75, 0.9375 and 0.984375. For t = 0.5 the
      // second applies: 7.5625 * 0.0454545^2 + 0.75 = 0.765625.
      if (t < 1 / 2.75) return 7.5625 * t * t;
      if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
      if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
      return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
    }
  }
  // Reached only by a value outside the listed curves; -1 then fails the comparisons.
  return -1;
}

struct CurveCase {
  Ease curve;
  const char* name;
  double at_half;  // a known value of the curve at t = 0.5
};

class EaseCurves : public testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurves, ATweenFollowsTheClosedFormCurveAndLandsExactly) {
  const CurveCase c = GetParam();
  EXPECT_NEAR(closed_form(c.curve, 0.5), c.at_half, 1e-6);

  // Frames of 0.1 s over a tween of 1 s: the value after frame k is the curve at k / 10.
  eng::World world(eng::WorldConfig{.frame_time = 0.1});
  auto& tweens = world.system<eng::Tweens>();
  eng::Object& o = world.create_object("o");
  o.set_local_position({2, 7, 0});
  tweens.move_x(o, -3, 1.0f).ease(c.curve);
  // Stops at frame 9. The tenth frame is checked apart, because the end must be exactly -3 and not
  // merely close to it.
  for (int k = 1; k < 10; ++k) {
    world.step();
    const double t = k / 10.0;
    // The move runs from 2 to -3, a change of -5: out-quad at 0.5 gives 2 - 5 * 0.75 = -1.75.
    EXPECT_NEAR(o.position().x, 2 - 5 * closed_form(c.curve, t), 2e-5) << "t = " << t;
    EXPECT_NEAR(eng::ease(c.curve, static_cast<float>(t)), closed_form(c.curve, t), 2e-6) << "t = " << t;
  }
  world.step();
  EXPECT_EQ(o.position().x, -3);
  EXPECT_EQ(o.position().y, 7);
  EXPECT_EQ(tweens.running_count(), 0u);
  EXPECT_EQ(eng::ease(c.curve, 0), 0);
  EXPECT_NEAR(eng::ease(c.curve, 1), 1, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Standard, EaseCurves,
                         testing::Values(CurveCase{Ease::Linear, "Linear", 0.5},
                                         CurveCase{Ease::OutQuad, "OutQuad", 0.75},
                                         CurveCase{Ease::OutQuart, "OutQuart", 0.9375},
                                         CurveCase{Ease::OutExpo, "OutExpo", 0.96875},
                                         CurveCase{Ease::OutBack, "OutBack", 1.0876975},
                                         CurveCase{Ease::OutElastic, "OutElastic", 1.015625},
                                         CurveCase{Ease::OutBounce, "OutBounce", 0.765625}),
                         [](const testing::TestParamInfo<CurveCase>& info) {
                           // The name becomes part of the test's name, so it may hold only
                           // letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(EaseDefault, ATweenThatNamesNoCurveUsesOutQuadUnlessTheFacilityIsSetOtherwise) {
  eng::World world(eng::WorldConfig{.frame_time = 0.25});
  auto& tweens = world.system<eng::Tweens>();
  EXPECT_EQ(tweens.default_ease(), Ease::OutQuad);
  eng::Object& a = world.create_object("a");
  tweens.move_x(a, 1, 1.0f);
  // Set after the first tween was made and before any frame: `a` keeps the curve that was the
  // default at its creation.
  tweens.set_default_ease(Ease::Linear);
  eng::Object& b = world.create_object("b");
  tweens.move_x(b, 1, 1.0f);
  world.step();
  EXPECT_NEAR(a.position().x, 0.4375, 1e-6);  // out-quad at 0.25
  EXPECT_NEAR(b.position().x, 0.25, 1e-6);
}

}  // namespace
