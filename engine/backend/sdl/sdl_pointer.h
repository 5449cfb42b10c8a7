#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;

namespace eng {

class Input;

// Turns SDL's mouse and touch events into the pointers of Input, in drawable pixels with the origin at the
// bottom-left and y up. The mouse is pointer 0; each finger gets the lowest free number from 1 while it is
// down, so a second finger is a pointer (and a tap) of its own. Mouse events that SDL makes up from touches
// are ignored, so a touch is never counted twice.
class SdlPointer {
 public:
  // The window size in SDL's event coordinates and the drawable size in pixels (they differ on high-DPI
  // screens).
  void set_sizes(int window_width, int window_height, int pixel_width, int pixel_height);

  // Feeds one event to Input; true when it was a pointer event that was used.
  bool handle(const SDL_Event& event, Input& input);

 private:
  float mouse_x(int x) const;
  float mouse_y(int y) const;

  int window_width_ = 1;
  int window_height_ = 1;
  int pixel_width_ = 1;
  int pixel_height_ = 1;
  // The pointer number of a finger that is down, or -1.
  int finger_pointer(int64_t finger) const;

  struct Finger {
    int64_t sdl_id;
    int pointer;
  };
  std::vector<Finger> fingers_;  // the fingers that are down
};

}  // namespace eng
