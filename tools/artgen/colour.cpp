/*
 * Writes colours as lowercase hex text and blends them channel by channel, rounding to nearest:
 * halfway from 0 to 255 gives 128.
 */
#include "tools/artgen/colour.h"

#include <cmath>
#include <cstdio>

namespace artgen {

std::string Colour::str() const {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
  return buf;
}

Colour Colour::mix(Colour other, double t) const {
  auto lerp = [t](uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
  };
  return Colour{lerp(r, other.r), lerp(g, other.g), lerp(b, other.b)};
}

}  // namespace artgen
