#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;
struct SDL_Thread;
struct SDL_Window;

namespace eng {

// The picture the window manager shows for the game's window (its title bar, the task switcher): the
// content's ui/app_icon.svg, the same as the desktop entry's icon. Reading and rasterising it takes about a
// millisecond, so it is done on a thread of its own while the window opens; without the file the window
// keeps the system's default icon.
inline constexpr const char* kWindowIconFile = "art/ui/app_icon.svg";

class WindowIcon {
 public:
  explicit WindowIcon(const std::filesystem::path& content_dir);  // starts the rasterising
  ~WindowIcon();
  WindowIcon(const WindowIcon&) = delete;
  WindowIcon& operator=(const WindowIcon&) = delete;

  // Waits for the picture and gives it to the window.
  void set_on(SDL_Window* window);

 private:
  static int rasterise(void* icon);
  void wait();
  std::string file_;
  SDL_Thread* thread_ = nullptr;
  SDL_Surface* picture_ = nullptr;
};

}  // namespace eng
