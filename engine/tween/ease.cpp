/*
 * Computes eased progress by picking a plain function from a table indexed by the enumerator. The
 * curves keep no state, and ease() does not clamp t, so callers keep it within 0 to 1.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <cstddef>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;  // a fraction of the tween's duration

float linear(float t) {
  return t;
}

float out_quad(float t) {
  return t * (2 - t);
}

float out_quart(float t) {
  const float u = 1 - t;
  return 1 - u * u * u * u;
}

float out_expo(float t) {
  // At t = 1 the formula gives 1 - 1/1024, about 0.999, so the end is returned exactly.
  return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
}

float out_back(float t) {
  const float u = t - 1;
  return 1 + u * u * ((kBackOvershoot + 1) * u + kBackOvershoot);
}

float out_elastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float shift = kElasticPeriod / 4;  // starts the swing at zero with an amplitude of one
  return std::exp2(-10 * t) * std::sin((t - shift) * 2 * kPi / kElasticPeriod) + 1;
}

float out_bounce(float t) {
  // Four parabolas that meet at 1: at t = 2/d the second gives 0.25 + 0.75, and the third starts
  // from 0.0625 + 0.9375.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

using Curve = float (*)(float);

// In the order of the Ease enumerators.
constexpr Curve kCurves[] = {linear, out_quad, out_quart, out_expo, out_back, out_elastic, out_bounce};

}  // namespace

float ease(Ease curve, float t) {
  return kCurves[static_cast<size_t>(curve)](t);
}

}  // namespace eng
