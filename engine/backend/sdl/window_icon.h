#pragma once

#include <filesystem>

struct SDL_Window;

namespace eng {

// The picture the window manager shows for the game's window (its title bar, the task switcher): the
// content's ui/app_icon.svg, the same as the desktop entry's icon. Without the file the window keeps the
// system's default icon.
inline constexpr const char* kWindowIconFile = "art/ui/app_icon.svg";
void set_window_icon(SDL_Window* window, const std::filesystem::path& content_dir);

}  // namespace eng
