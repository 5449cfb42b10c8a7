#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/backend/sdl/sdl_pointer.h"
#include "engine/core/frame_pacer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class SdlRenderer;
class World;
struct RenderOptions;

struct FrameLoopOptions {
  int max_catch_up_steps = 5;  // world steps per shown frame at most, after a stall
  bool vsync = false;          // presenting waits for the display
  // A gap between passes longer than this counts as one step (FramePacer::set_long_gap); 0: none.
  double long_gap = 0;
  uint64_t max_frames = 0;    // stop after this many world steps (0: until quit)
  bool pointer_input = true;  // mouse and touch reach the world (not in a replay, which has its script)
};

// The game on screen, one pass at a time: the window (run_window) and the web page run the same passes and
// differ only in what comes between them (the window sleeps or waits for an event, the page returns to the
// browser until its next animation frame).
//
// A pass: the events (handle), then the screen's size, the world steps due at the fixed frame time (at most
// max_catch_up_steps, time beyond that is dropped), and a frame drawn and presented after a step or when the
// picture was lost, never for an unchanged world. While the loop is away (minimised, in the background, a
// hidden page) no step runs and no frame is drawn, sound is held, and the time away is not caught up. Sound
// is held while the window has no focus too, and focus changes reach the behaviours.
class FrameLoop {
 public:
  FrameLoop(World& world, SDL_Window* window, SDL_Renderer* renderer, const RenderOptions& render,
            const FrameLoopOptions& options);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // One event: quit, keys, window and app events, and the pointer.
  void handle(const SDL_Event& event);
  // Every event waiting in SDL's queue.
  void poll_events();
  // The page says so itself: a hidden page gets no passes at all, so it cannot wait for SDL's event.
  void set_page_hidden(bool hidden) { set_away(kPageHidden, hidden); }
  // Every sound held until unmuted, whatever focus and being away say.
  void set_muted(bool muted);
  bool muted() const;

  // One pass: steps and maybe a frame. Nothing while away.
  void pass();
  // How long to sleep after a pass before the next is due.
  double sleep_time() const;
  // Seconds on the high-resolution counter since the loop was made.
  double seconds() const;

  // A replay steps on its own, once per pass: `step` applies its input and steps the world, and returns
  // false once it has run all it had. The pacer's steps are not run then.
  void set_stepper(std::function<bool()> step) { stepper_ = std::move(step); }

  bool running() const { return running_; }
  // Minimised, in the background or hidden: the loop waits for an event rather than passing.
  bool away() const { return away_ != 0; }
  uint64_t steps_run() const { return steps_run_; }
  uint64_t frames_drawn() const { return frames_drawn_; }
  // Where the frames' time went, in seconds all told: the world's steps, drawing the frame, presenting it
  // (on the page: handing the pixels to the canvas).
  double step_seconds() const { return step_seconds_; }
  double draw_seconds() const { return draw_seconds_; }
  double present_seconds() const { return present_seconds_; }
  World& world() { return world_; }

 private:
  enum Away : unsigned { kMinimised = 1, kBackground = 2, kPageHidden = 4 };
  void handle_window_event(const SDL_Event& event);
  void handle_key(const SDL_Event& event);
  void set_away(unsigned reason, bool on);
  void set_focus(bool focused);
  void hold_sound();

  World& world_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  FrameLoopOptions options_;
  std::unique_ptr<SdlRenderer> drawer_;
  SdlPointer pointer_;
  FramePacer pacer_;
  std::function<bool()> stepper_;
  bool running_ = true;
  bool focused_ = true;
  unsigned away_ = 0;
  bool back_ = false;  // came back since the last pass: no catch-up for the time away, a fresh picture
  uint64_t opened_;
  double frequency_;
  bool last_drew_ = false;
  uint64_t steps_run_ = 0;
  uint64_t frames_drawn_ = 0;
  double step_seconds_ = 0;
  double draw_seconds_ = 0;
  double present_seconds_ = 0;
};

}  // namespace eng
