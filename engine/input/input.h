#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace eng {

// The pointer (mouse or one finger) in window pixels, origin bottom-left, y up.
struct Pointer {
  float x = 0;
  float y = 0;
  bool pressed = false;   // went down in this frame
  bool held = false;      // is down
  bool released = false;  // went up in this frame
};

// Input state for the frame, written by the backend (or the headless script) before the frame runs.
class Input {
 public:
  const Pointer& pointer() const { return pointer_; }
  float screen_width() const { return width_; }
  float screen_height() const { return height_; }
  // The compass's true heading in degrees.
  float heading() const { return heading_; }

  void set_screen_size(float width, float height) {
    width_ = width;
    height_ = height;
  }
  void set_heading(float degrees) { heading_ = degrees; }

  // Backend side. begin_frame clears the edges of the previous frame.
  void begin_frame() {
    pointer_.pressed = false;
    pointer_.released = false;
  }
  void pointer_down(float x, float y) {
    pointer_.x = x;
    pointer_.y = y;
    pointer_.pressed = true;
    pointer_.held = true;
  }
  void pointer_move(float x, float y) {
    pointer_.x = x;
    pointer_.y = y;
  }
  void pointer_up(float x, float y) {
    pointer_.x = x;
    pointer_.y = y;
    pointer_.held = false;
    pointer_.released = true;
  }

  // The world point under a pixel: the view is centred on the origin (see pixels_per_unit).
  Vec3 screen_to_world(float px, float py) const {
    const float units_per_pixel = 1.0f / pixels_per_unit(width_, height_);
    return {(px - width_ * 0.5f) * units_per_pixel, (py - height_ * 0.5f) * units_per_pixel, 0};
  }
  // The pixel over a world point (inverse of screen_to_world; z ignored).
  Vec3 world_to_screen(const Vec3& p) const {
    const float ppu = pixels_per_unit(width_, height_);
    return {p.x * ppu + width_ * 0.5f, p.y * ppu + height_ * 0.5f, 0};
  }
  // The world units the screen shows across and up.
  float view_width() const { return width_ / pixels_per_unit(width_, height_); }
  float view_height() const { return height_ / pixels_per_unit(width_, height_); }

  // The reference view, a 16:9 box kViewWidth x kViewHeight units (1280 x 720 pixels at 72 per unit). Every
  // screen shows it whole: a wider screen shows more width, a narrower one more height, so the game and its
  // controls never lose what they show at 16:9.
  static constexpr float kViewHeight = 10.0f;
  static constexpr float kViewWidth = kViewHeight * 16.0f / 9.0f;
  static float pixels_per_unit(float width, float height) {
    // Written so that 16:9 sizes come out exact (1280 x 720: 72).
    return std::min(height / kViewHeight, width * 9.0f / (16.0f * kViewHeight));
  }

 private:
  Pointer pointer_;
  float width_ = 1280;
  float height_ = 720;
  float heading_ = 0;
};

}  // namespace eng
