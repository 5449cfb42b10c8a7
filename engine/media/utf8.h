#pragma once

#include <string>

namespace eng {

// The code point starting at s[i] and its length in bytes (a broken sequence counts as one byte).
inline char32_t decode_utf8(const std::string& s, size_t i, size_t& length) {
  const auto b = static_cast<unsigned char>(s[i]);
  int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  if (i + static_cast<size_t>(n) > s.size()) n = 1;
  char32_t c = n == 1 ? b : b & (0x7f >> n);
  for (int k = 1; k < n; ++k)
    c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3f);
  length = static_cast<size_t>(n);
  return c;
}

}  // namespace eng
