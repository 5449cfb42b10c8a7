#pragma once

#include <utility>

namespace eng {

// One axis of a picture on screen: picture pixel x lies at start + x * k, or counted from the far side when
// mirrored.
struct PictureAxis {
  float start, extent, k;  // extent: the whole picture's length on screen
  int size;
  bool mirror;
  std::pair<float, float> span(int a, int b) const {
    const float from = static_cast<float>(mirror ? size - b : a),
                to = static_cast<float>(mirror ? size - a : b);
    return {start + from * k, start + to * k};
  }
  // Whole screen pixels, as the software renderer places the picture's float box (corner and size each cut
  // to whole pixels); inner edges from the same corner, so adjacent tiles share theirs and meet without a
  // seam.
  std::pair<int, int> pixels(int a, int b) const {
    return mirror ? std::pair{edge(size - b), edge(size - a)} : std::pair{edge(a), edge(b)};
  }
  int edge(int from_start) const {
    const int corner = static_cast<int>(start);
    if (from_start == size) return corner + static_cast<int>(extent);
    return corner + static_cast<int>(static_cast<float>(from_start) * k);
  }
};

}  // namespace eng
