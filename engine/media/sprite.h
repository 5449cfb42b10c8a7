#pragma once

#include "engine/media/color.h"
#include "engine/media/image.h"

namespace eng {

// Draws an image centred on its object, tinted by a colour whose alpha fades it.
class Sprite {
 public:
  const Image* image = nullptr;
  Color color;
  bool flip_x = false;
  bool flip_y = false;
  int order = 0;  // draw order among sprites at the same depth: higher is in front

  float alpha() const { return color.a; }
  void set_alpha(float a) { color.a = a; }
};

}  // namespace eng
