#pragma once

#include <cstdint>

namespace eng {

// Game time: a fixed frame time, whatever the display does. Frame 0 is before the first step.
class Clock {
 public:
  explicit Clock(double frame_time = 1.0 / 60.0) : frame_time_(frame_time) {}

  uint64_t frame() const { return frame_; }
  double time() const { return static_cast<double>(frame_) * frame_time_; }
  float delta_time() const { return static_cast<float>(frame_time_); }
  double frame_time() const { return frame_time_; }

  void advance() { ++frame_; }

 private:
  double frame_time_;
  uint64_t frame_ = 0;
};

}  // namespace eng
