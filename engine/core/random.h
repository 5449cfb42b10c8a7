#pragma once

#include <cstdint>

namespace eng {

// A seeded random source (xoshiro128**), the same sequence on every platform for the same seed.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);

  // An integer from a to b, excluding b. When b <= a the result is a.
  int range(int a, int b);
  // A real number from a to b, both ends included.
  float range(float a, float b);
  // A real number in [0, 1].
  float value();

  uint32_t next_u32();

 private:
  uint32_t s_[4];
};

}  // namespace eng
