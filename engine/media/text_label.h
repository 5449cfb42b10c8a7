#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/media/color.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

// A text label. Rich text breaks lines at <BR> or <br> (and at '\n').
//
// With a box (box_width above 0) the lines stay inside it: they wrap at spaces and between Japanese
// characters, and when a word still does not fit, or the lines are too many for box_height, the whole label
// shrinks until they do. The box is centred on the label's position vertically; across, it is centred on it
// (Center), starts at it (Left) or ends at it (Right), as the lines are.
class TextLabel {
 public:
  std::string text;
  bool rich = false;
  float size = 0.5f;  // line height in world units
  Color color{0.2f, 0.2f, 0.2f, 1};
  TextAlign align = TextAlign::Center;
  float box_width = 0;   // world units; 0: no box, the lines are as written
  float box_height = 0;  // world units; 0: as many lines as it takes

  // The lines as written, before wrapping.
  std::vector<std::string> lines() const;

  struct Layout {
    std::vector<std::string> lines;
    std::vector<float> widths;  // each line's width at a line height of 1, as measured (boxed labels only)
    float size = 0;             // the line height they are drawn at
    bool fits = true;           // false when even the smallest size leaves the box
  };
  // Width of a line of text in world units at a line height of 1.
  using Measure = std::function<float(const std::string&)>;
  // The lines as shown, wrapped and shrunk into the box.
  Layout layout(const Measure& measure) const;

  // Labels never shrink below this share of their size: smaller would not be read.
  static constexpr float kMinShrink = 0.45f;
};

}  // namespace eng
