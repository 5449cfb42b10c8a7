#pragma once

#include <cstdint>
#include <string_view>

namespace artgen {

// A small deterministic random source (SplitMix64). The standard distributions are not used because their
// results differ between library versions; every draw here is plain arithmetic, so the art is the same
// everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  // Seeds from a family name and an index, so each image has its own stream.
  Rng(std::string_view family, uint64_t index) : state_(hash(family) ^ (index * 0x9e3779b97f4a7c15ull)) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // A real number in [a, b).
  double real(double a, double b) { return a + (b - a) * static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // An integer in [0, n).
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
  bool chance(double p) { return real(0, 1) < p; }

  static uint64_t hash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
  }

 private:
  uint64_t state_;
};

}  // namespace artgen
