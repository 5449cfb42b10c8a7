#pragma once

#include <string>
#include <vector>

#include "engine/media/color.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

// A text label. Rich text breaks lines at <BR> or <br> (and at '\n').
class TextLabel {
 public:
  std::string text;
  bool rich = false;
  float size = 0.5f;  // line height in world units
  Color color{0.2f, 0.2f, 0.2f, 1};
  TextAlign align = TextAlign::Center;

  // The lines as shown.
  std::vector<std::string> lines() const;
};

}  // namespace eng
