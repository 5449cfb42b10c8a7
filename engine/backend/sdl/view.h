#pragma once

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace eng {

// The camera over the world for a drawable of width x height pixels: centred on the origin, showing at least
// the reference box of Input (Input::pixels_per_unit). Pixels here have their origin at the bottom-left with
// y up, as Input holds them; SDL draws with the origin at the top-left, so sdl_y turns one into the other.
struct View {
  float width = 1280;
  float height = 720;

  float pixels_per_unit() const { return Input::pixels_per_unit(width, height); }
  Vec3 world_to_pixel(const Vec3& p) const {
    const float ppu = pixels_per_unit();
    return {p.x * ppu + width * 0.5f, p.y * ppu + height * 0.5f, 0};
  }
  Vec3 pixel_to_world(float px, float py) const {
    const float upp = 1.0f / pixels_per_unit();
    return {(px - width * 0.5f) * upp, (py - height * 0.5f) * upp, 0};
  }
  float sdl_y(float py) const { return height - py; }
};

}  // namespace eng
