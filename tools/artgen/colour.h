#pragma once

#include <cstdint>
#include <string>

namespace artgen {

// An opaque sRGB colour; shading is done by mixing towards white or black so every shade stays friendly.
struct Colour {
  uint8_t r = 0, g = 0, b = 0;

  static constexpr Colour hex(uint32_t rgb) {
    return Colour{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
  }
  std::string str() const;  // "#rrggbb"
  Colour mix(Colour other, double t) const;
  Colour lighter(double t) const { return mix(Colour{255, 255, 255}, t); }
  Colour darker(double t) const { return mix(Colour{0, 0, 0}, t); }
  bool operator==(const Colour&) const = default;
};

// The short form the drawings use: c(0xrrggbb).
inline constexpr Colour c(uint32_t rgb) {
  return Colour::hex(rgb);
}

namespace pal {
inline constexpr Colour kWhite = Colour::hex(0xffffff);
inline constexpr Colour kInk = Colour::hex(0x3a3346);  // soft outline colour instead of pure black
inline constexpr Colour kGlass = Colour::hex(0xbfe8ff);
inline constexpr Colour kGlassDark = Colour::hex(0x5b7fa6);
inline constexpr Colour kTyre = Colour::hex(0x3b3b45);
inline constexpr Colour kHub = Colour::hex(0xd9dde3);
inline constexpr Colour kSteel = Colour::hex(0x8d96a3);
inline constexpr Colour kLamp = Colour::hex(0xfff3a0);
inline constexpr Colour kTailLamp = Colour::hex(0xff5a5a);
inline constexpr Colour kHeart = Colour::hex(0xff4f7b);
inline constexpr Colour kGold = Colour::hex(0xffc93c);
inline constexpr Colour kNavy = Colour::hex(0x2f3a5a);
}  // namespace pal

}  // namespace artgen
