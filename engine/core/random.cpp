/*
 * Expands a 64-bit seed into four state words and draws every integer and real number from that
 * one stream, so each draw shifts the results of all later ones.
 */
#include "engine/core/random.h"

namespace eng {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) {
  // k must lie between 1 and 31, since a shift by 32 is undefined.
  return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::reseed(uint64_t seed) {
  uint64_t x = seed;
  // Two successive outputs always differ, so the state can never be all zero, where the generator
  // would stick.
  const uint64_t a = splitmix(x), b = splitmix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::next_u32() {
  const uint32_t result = rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Widened first, because b - a can exceed int's range. For range(3, 7) the span is 4, and a draw
  // of 0x80000000 gives 2, so the result is 5.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Lemire's multiply-shift; the bias for spans this small is far below anything a game can show.
  const uint64_t r = (static_cast<uint64_t>(next_u32()) * span) >> 32;
  return static_cast<int>(a + static_cast<int64_t>(r));
}

float Random::value() {
  return static_cast<float>(next_u32()) / 4294967295.0f;
}

float Random::range(float a, float b) {
  const float v = a + (b - a) * value();
  // Rounding can land just above b; reversed ends are left unclamped.
  return v > b && b >= a ? b : v;
}

}  // namespace eng
