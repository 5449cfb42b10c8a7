#pragma once

// The SDL2 backend, the one place that includes SDL: run_window (this file) for the game on screen, SdlAudio
// (sdl_audio.h) for the mixer, PngRenderer and render_png (png_renderer.h) for screenshots without a display,
// and SdlRenderer (sdl_renderer.h), which draws a World for both. Its headers include no SDL header.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/media/color.h"

namespace eng {

class World;

struct WindowOptions {
  std::string title = "Train Ride";
  int width = 1280;  // the window's first size; it can be resized
  int height = 720;
  std::optional<bool> fullscreen;  // unset: fullscreen on phones (Android, iOS), a window elsewhere
  bool vsync = true;
  std::filesystem::path content_dir;  // where Image::file paths start
  Color background{0, 0, 0, 1};
  int max_catch_up_steps = 5;  // world steps per shown frame at most, after a stall
  uint64_t max_frames = 0;     // stop after this many world steps (0: until the window is closed)
};

// The exit code of run_window when no window can be opened (no display); the message says how to run
// headless.
inline constexpr int kNoDisplayExitCode = 3;

// The window, opened before the world that runs in it exists: the game reads its content on another thread
// meanwhile, and the window's opening (tens of milliseconds on a small device) overlaps that. Opening it
// says on stderr why it failed, if it did.
class GameWindow {
 public:
  explicit GameWindow(const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  int failure() const { return failure_; }  // 0 when open, else kNoDisplayExitCode

 private:
  friend int run_window(World& world, const WindowOptions& options, GameWindow& window);
  struct Screen;
  int open(const WindowOptions& options);
  std::unique_ptr<Screen> screen_;
  int failure_ = 0;
};

// Runs the world in a window opened before (with the same options), as run_window below.
int run_window(World& world, const WindowOptions& options, GameWindow& window);

// Opens the window and runs the world until the window is closed: the world steps at its fixed frame time
// whatever the display's rate, a frame is drawn after each step (or when the window needs one) and never for
// an unchanged world, mouse and touch drive the pointer, F11 toggles fullscreen, and focus changes reach the
// behaviours. On closing it logs the steps and frames drawn. Returns 0, or kNoDisplayExitCode after writing
// why to stderr.
int run_window(World& world, const WindowOptions& options);

}  // namespace eng
