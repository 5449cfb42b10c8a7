#include "engine/backend/sdl/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace eng {

// Window managers scale the icon down; 64 px is sharp in title bars and task switchers alike.
constexpr int kWindowIconSide = 64;

WindowIcon::WindowIcon(const std::filesystem::path& content_dir) {
#ifdef __EMSCRIPTEN__
  (void)content_dir;  // a page's tab shows the site's icon, and the browser build has no threads
#else
  // The SVG reader needs no SDL subsystem: pictures are rasterised off the main thread everywhere in the
  // game.
  thread_ = std::thread([this, file = (content_dir / kWindowIconFile).string()] {
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
      picture_ = IMG_LoadSizedSVG_RW(rw, kWindowIconSide, kWindowIconSide);
      SDL_RWclose(rw);
    }
  });
#endif
}

WindowIcon::~WindowIcon() {
  wait();
  if (picture_) SDL_FreeSurface(picture_);
}

void WindowIcon::wait() {
  if (thread_.joinable()) thread_.join();
}

void WindowIcon::set_on(SDL_Window* window) {
  wait();
  if (window && picture_) SDL_SetWindowIcon(window, picture_);
}

}  // namespace eng
