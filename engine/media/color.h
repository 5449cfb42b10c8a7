#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// One channel (0..1, clamped) as the byte a pixel stores.
inline uint8_t channel_byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace eng
