#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

// A pointer (the mouse or one finger) in window pixels, origin bottom-left, y up.
struct Pointer {
  int id =
      0;  // the backend's number for it (SDL: the mouse 0, fingers from 1; the headless script: finger=N)
  float x = 0;
  float y = 0;
  bool pressed = false;   // went down in this frame
  bool held = false;      // is down
  bool released = false;  // went up in this frame
};

// Input state for the frame, written by the backend (or the headless script) before the frame runs.
// Several fingers may be down at once: each that goes down is a tap of its own.
class Input {
 public:
  // The main pointer: the earliest-down pointer still down; else one lifted in this frame; else where the
  // last pointer was. Behaviours that follow a drag keep the id of the pointer that began it.
  const Pointer& pointer() const {
    for (const Pointer& p : pointers_)
      if (p.held) return p;
    return pointers_.empty() ? last_ : pointers_.front();
  }
  // Every pointer that is down or went up in this frame, in the order they went down.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  // A pointer by id while it is down or went up in this frame; null otherwise.
  const Pointer* pointer(int id) const {
    for (const Pointer& p : pointers_)
      if (p.id == id) return &p;
    return nullptr;
  }
  float screen_width() const { return width_; }
  float screen_height() const { return height_; }
  // The compass's true heading in degrees.
  float heading() const { return heading_; }

  void set_screen_size(float width, float height) {
    width_ = width;
    height_ = height;
  }
  void set_heading(float degrees) { heading_ = degrees; }

  // Backend side. begin_frame clears the edges of the previous frame and forgets lifted pointers.
  void begin_frame() {
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : pointers_) p.pressed = false;
    last_.pressed = false;
    last_.released = false;
  }
  void pointer_down(float x, float y, int id = 0) {
    Pointer* p = find(id);
    if (!p) p = &pointers_.emplace_back();
    *p = {id, x, y, true, true, false};
    last_ = *p;
  }
  void pointer_move(float x, float y, int id = 0) {
    if (Pointer* p = find(id)) {
      p->x = x;
      p->y = y;
    }
    last_.x = x;
    last_.y = y;
  }
  void pointer_up(float x, float y, int id = 0) {
    Pointer* p = find(id);
    if (!p) return;  // never went down (a press outside the window)
    p->x = x;
    p->y = y;
    p->held = false;
    p->released = true;
    last_ = *p;
  }

  // The world point under a pixel: the view is view_height units tall and centred on the origin.
  Vec3 screen_to_world(float px, float py) const {
    const float units_per_pixel = kViewHeight / height_;
    return {(px - width_ * 0.5f) * units_per_pixel, (py - height_ * 0.5f) * units_per_pixel, 0};
  }
  // The pixel over a world point (inverse of screen_to_world; z ignored).
  Vec3 world_to_screen(const Vec3& p) const {
    const float pixels_per_unit = height_ / kViewHeight;
    return {p.x * pixels_per_unit + width_ * 0.5f, p.y * pixels_per_unit + height_ * 0.5f, 0};
  }

  static constexpr float kViewHeight = 10.0f;

 private:
  Pointer* find(int id) {
    for (Pointer& p : pointers_)
      if (p.id == id) return &p;
    return nullptr;
  }

  std::vector<Pointer> pointers_;  // in the order they went down
  Pointer last_;                   // the last pointer seen, for where the mouse rests
  float width_ = 1280;
  float height_ = 720;
  float heading_ = 0;
};

}  // namespace eng
