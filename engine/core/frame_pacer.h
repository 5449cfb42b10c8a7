#pragma once

namespace eng {

// What one pass of a main loop does: the world steps due, and whether to draw and show a frame.
struct FramePass {
  int steps = 0;
  bool draw = false;  // after a step, or when the picture was lost (a resize, an expose)
};

// The timing of a loop that shows a world stepping at a fixed frame time: when a step is due, when a frame
// needs drawing, and how long to sleep in between. A frame is drawn only after a step (or when asked for), so
// an unchanged world is never drawn twice. Times are seconds on any steady clock, passed in by the caller.
class FramePacer {
 public:
  FramePacer(double frame_time, int max_catch_up_steps);

  // The renderer says presenting waits for the display. It is trusted only while a pass with a present
  // takes a good part of a frame time (some drivers claim it and return at once): see presented().
  void set_vsync(bool on);
  // A gap between passes longer than this (a page in a hidden tab gets no frames) counts as one step, not
  // as time to catch up. 0 (the default): any gap is caught up to max_catch_up_steps.
  void set_long_gap(double seconds) { long_gap_ = seconds; }

  // The pass at `now`: the steps owed for the time since the last pass, at most max_catch_up_steps (time
  // beyond them is dropped). The first pass steps at once.
  FramePass begin_pass(double now);
  // The time up to now is not owed to the world (minimised, in the background): no catch-up for it.
  void skip_time(double now);
  // The shown picture is gone (an expose, a window event): the next pass draws even without a step.
  void request_redraw() { redraw_ = true; }
  // For a loop that steps on its own (a replay steps once per shown frame): whether a redraw was asked for
  // since the last pass, which this ends.
  bool take_redraw();
  // The size of the screen in pixels; a new size needs a redraw.
  void set_screen_size(int width, int height);
  // A pass drew and presented, taking pass_time seconds from its start to the end of the present.
  void presented(double pass_time);

  // The display paces the loop: frames come at the world's rate and presenting waits for the next one.
  bool paced() const { return vsync_ && pass_time_ > frame_time_ * kPacedShare; }
  // When the next world step is due.
  double next_step_due() const { return last_ + frame_time_ - pending_; }
  // How long to sleep after a pass ending at `now`: until the next step is due, except after a present on a
  // paced display, which has waited already (sleeping too would miss the display's next frame).
  double sleep_time(double now, bool presented) const;

 private:
  // A pass that presented on a display that waits takes most of a frame; one that returns at once does not.
  static constexpr double kPassTimeWeight = 0.1;
  static constexpr double kPacedShare = 0.4;

  double frame_time_;
  int max_steps_;
  double long_gap_ = 0;
  bool vsync_ = false;
  double pass_time_;  // the running average of a presenting pass
  bool started_ = false;
  double last_ = 0;  // the time of the last pass
  double pending_;   // world time owed, below one frame time between passes
  bool redraw_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace eng
