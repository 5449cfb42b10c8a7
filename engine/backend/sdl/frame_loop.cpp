#include "engine/backend/sdl/frame_loop.h"

#include <SDL.h>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/window_keys.h"
#include "engine/core/startup_trace.h"
#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "engine/system/allocator_tuning.h"

namespace eng {

FrameLoop::FrameLoop(World& world, SDL_Window* window, SDL_Renderer* renderer, const RenderOptions& render,
                     const FrameLoopOptions& options)
    : world_(world),
      window_(window),
      renderer_(renderer),
      options_(options),
      drawer_(std::make_unique<SdlRenderer>(renderer, world.log(), render)),
      pacer_(world.clock().frame_time(), options.max_catch_up_steps),
      opened_(SDL_GetPerformanceCounter()),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {
  pacer_.set_vsync(options.vsync);
  pacer_.set_long_gap(options.long_gap);
}

FrameLoop::~FrameLoop() = default;

double FrameLoop::seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - opened_) / frequency_;
}

void FrameLoop::poll_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void FrameLoop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_KEYDOWN:
      handle_key(event);
      break;
    case SDL_WINDOWEVENT:
      handle_window_event(event);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      pacer_.request_redraw();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      set_away(kBackground, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      set_away(kBackground, false);
      break;
    default:
      if (options_.pointer_input) pointer_.handle(event, world_.input());
      break;
  }
}

// Keys the loop answers: full screen and the mute (window_keys.h).
void FrameLoop::handle_key(const SDL_Event& event) {
  handle_window_key(event.key, window_, world_.services());
}

void FrameLoop::handle_window_event(const SDL_Event& event) {
  // Shown, exposed, resized, focus: the picture may be lost or show what changed.
  pacer_.request_redraw();
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      set_focus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      set_focus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      set_away(kMinimised, true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      set_away(kMinimised, false);
      break;
    default:
      break;
  }
}

void FrameLoop::set_focus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  hold_sound();
  world_.broadcast_focus(focused);
}

void FrameLoop::set_away(unsigned reason, bool on) {
  const bool was_away = away();
  away_ = on ? away_ | reason : away_ & ~reason;
  if (was_away && !away()) back_ = true;
  hold_sound();
}

// The mute is the sound's own (AudioOut::set_muted), apart from the pause: coming back or regaining focus
// never unmutes.
void FrameLoop::set_muted(bool muted) {
  if (AudioOut* audio = world_.services().audio) audio->set_muted(muted);
}

bool FrameLoop::muted() const {
  const AudioOut* audio = world_.services().audio;
  return audio && audio->muted();
}

// Sound is paused while the game does not show or has no focus; every change goes through here.
void FrameLoop::hold_sound() {
  if (AudioOut* audio = world_.services().audio) audio->set_paused(away() || !focused_);
}

void FrameLoop::pass() {
  const double start = seconds();
  last_drew_ = false;
  if (away()) {
    pacer_.skip_time(start);
    return;
  }
  // No catch-up for the time spent away, and a fresh picture on coming back.
  if (back_) {
    back_ = false;
    pacer_.skip_time(start);
    pacer_.request_redraw();
  }

  int window_w = 0, window_h = 0, pixel_w = 0, pixel_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer_, &pixel_w, &pixel_h);
  pointer_.set_sizes(window_w, window_h, pixel_w, pixel_h);
  if (pixel_w > 0 && pixel_h > 0)
    world_.input().set_screen_size(static_cast<float>(pixel_w), static_cast<float>(pixel_h));
  pacer_.set_screen_size(pixel_w, pixel_h);

  // The input handled before the pass reaches the first of these steps, and the frame drawn right after
  // shows it.
  bool draw = false;
  if (stepper_) {
    const bool stepped = running_ && stepper_();
    if (stepped) ++steps_run_;
    draw = pacer_.take_redraw() || stepped;
  } else {
    const FramePass due = pacer_.begin_pass(start);
    for (int i = 0; i < due.steps && running_; ++i) {
      world_.step();
      world_.input().begin_frame();  // a press is seen by one step only
      ++steps_run_;
      if (options_.max_frames && steps_run_ >= options_.max_frames) running_ = false;
    }
    draw = due.draw;
  }
  const double stepped = seconds();
  step_seconds_ += stepped - start;
  if (!draw) return;
  drawer_->draw(world_, pixel_w, pixel_h);
  const double drawn = seconds();
  draw_seconds_ += drawn - stepped;
  if (frames_drawn_ == 0) startup_mark("first frame drawn");
  SDL_RenderPresent(renderer_);
  if (frames_drawn_ == 0) {
    startup_mark("first frame presented");
    tune_allocator_for_play();
  }
  ++frames_drawn_;
  last_drew_ = true;
  const double presented = seconds();
  present_seconds_ += presented - drawn;
  pacer_.presented(presented - start);
}

double FrameLoop::sleep_time() const {
  return pacer_.sleep_time(seconds(), last_drew_);
}

}  // namespace eng
