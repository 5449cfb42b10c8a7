#include "engine/core/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A step counts as due a hair early, so that float drift never skips one that is due on time.
constexpr double kDueShare = 0.999;
// A paced display's frames come a hair longer or shorter than the frame time; within this share of it
// each is one step.
constexpr double kPacedJitter = 0.03;

}  // namespace

FramePacer::FramePacer(double frame_time, int max_catch_up_steps)
    : frame_time_(frame_time),
      max_steps_(std::max(1, max_catch_up_steps)),
      pass_time_(frame_time),
      pending_(frame_time) {}

void FramePacer::set_vsync(bool on) {
  vsync_ = on;
  pass_time_ = frame_time_;  // trusted until presents show otherwise
}

FramePass FramePacer::begin_pass(double now) {
  double elapsed = started_ ? std::max(0.0, now - last_) : 0.0;
  started_ = true;
  last_ = now;
  if (long_gap_ > 0 && elapsed > long_gap_) elapsed = frame_time_;
  if (paced() && std::abs(elapsed - frame_time_) < frame_time_ * kPacedJitter) elapsed = frame_time_;
  pending_ = std::min(pending_ + elapsed, frame_time_ * max_steps_);

  FramePass pass;
  for (; pending_ >= frame_time_ * kDueShare; pending_ -= frame_time_) ++pass.steps;
  pending_ = std::max(0.0, pending_);
  pass.draw = take_redraw() || pass.steps > 0;
  return pass;
}

bool FramePacer::take_redraw() {
  const bool asked = redraw_;
  redraw_ = false;
  return asked;
}

void FramePacer::skip_time(double now) {
  started_ = true;
  last_ = now;
}

void FramePacer::set_screen_size(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  redraw_ = true;
}

void FramePacer::presented(double pass_time) {
  pass_time_ += (pass_time - pass_time_) * kPassTimeWeight;
}

double FramePacer::sleep_time(double now, bool presented) const {
  if (presented && paced()) return 0;
  return std::max(0.0, next_step_due() - now);
}

}  // namespace eng
