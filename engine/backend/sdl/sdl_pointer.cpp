/*
 * Translates SDL mouse and touch events into numbered pointer calls on Input. Mouse positions are
 * scaled from window units to drawable pixels, finger positions from fractions of the window, and
 * both are flipped so that y grows upwards. set_sizes has to be called again when the window
 * changes, since each event is converted with the sizes last given.
 */
#include "engine/backend/sdl/sdl_pointer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/input.h"

namespace eng {

void SdlPointer::set_sizes(int window_width, int window_height, int pixel_width, int pixel_height) {
  // A window size of at least 1 keeps the divisions below defined. A missing drawable size falls
  // back to the window's, which makes the scale 1.
  window_width_ = window_width > 0 ? window_width : 1;
  window_height_ = window_height > 0 ? window_height : 1;
  pixel_width_ = pixel_width > 0 ? pixel_width : window_width_;
  pixel_height_ = pixel_height > 0 ? pixel_height : window_height_;
}

float SdlPointer::mouse_x(int x) const {
  return static_cast<float>(x) * static_cast<float>(pixel_width_) / static_cast<float>(window_width_);
}

float SdlPointer::mouse_y(int y) const {
  // In a window 600 high with 1200 drawable pixels the scale is 2, so y = 150 becomes 1200 - 300 =
  // 900.
  const float scale = static_cast<float>(pixel_height_) / static_cast<float>(window_height_);
  return static_cast<float>(pixel_height_) - static_cast<float>(y) * scale;
}

int SdlPointer::finger_pointer(int64_t finger) const {
  for (const Finger& f : fingers_)
    if (f.sdl_id == finger) return f.pointer;
  return -1;
}

bool SdlPointer::handle(const SDL_Event& event, Input& input) {
  const float w = static_cast<float>(pixel_width_);
  const float h = static_cast<float>(pixel_height_);
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      input.pointer_down(mouse_x(event.button.x), mouse_y(event.button.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      input.pointer_up(mouse_x(event.button.x), mouse_y(event.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input.pointer_move(mouse_x(event.motion.x), mouse_y(event.motion.y));
      return true;
    case SDL_FINGERDOWN: {
      // Skips touches that SDL makes up from the mouse, and a finger already down, which would
      // otherwise hold two numbers.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_pointer(event.tfinger.fingerId) >= 0)
        return false;
      // With pointers 1 and 3 down the search stops at 2, so a finger that stays down keeps its
      // number while others come and go.
      int number = 1;
      while (
          std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointer == number; }))
        ++number;
      fingers_.push_back({event.tfinger.fingerId, number});
      input.pointer_down(event.tfinger.x * w, (1 - event.tfinger.y) * h, number);
      return true;
    }
    case SDL_FINGERMOTION: {
      const int number = finger_pointer(event.tfinger.fingerId);
      if (number < 0) return false;
      input.pointer_move(event.tfinger.x * w, (1 - event.tfinger.y) * h, number);
      return true;
    }
    case SDL_FINGERUP: {
      const int number = finger_pointer(event.tfinger.fingerId);
      if (number < 0) return false;
      // Frees the number for the next finger; the local copy still serves the call below.
      std::erase_if(fingers_, [&](const Finger& f) { return f.pointer == number; });
      input.pointer_up(event.tfinger.x * w, (1 - event.tfinger.y) * h, number);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace eng
