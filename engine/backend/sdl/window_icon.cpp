#include "engine/backend/sdl/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

// Window managers scale the icon down; 64 px is sharp in title bars and task switchers alike.
constexpr int kWindowIconSide = 64;

WindowIcon::WindowIcon(const std::filesystem::path& content_dir)
    : file_((content_dir / kWindowIconFile).string()) {
#ifndef __EMSCRIPTEN__  // a page's tab shows the site's icon, and the browser build has no threads
  // The SVG reader needs no SDL subsystem: pictures are rasterised off the main thread everywhere in the
  // game. An SDL thread, not a std::thread: SDL gives back what it keeps for a thread of its own (the text
  // of an error, such as a missing file) when the thread ends.
  thread_ = SDL_CreateThread(&WindowIcon::rasterise, "window icon", this);
#endif
}

WindowIcon::~WindowIcon() {
  wait();
  if (picture_) SDL_FreeSurface(picture_);
}

int WindowIcon::rasterise(void* icon) {
  auto& self = *static_cast<WindowIcon*>(icon);
  if (SDL_RWops* rw = SDL_RWFromFile(self.file_.c_str(), "rb")) {
    self.picture_ = IMG_LoadSizedSVG_RW(rw, kWindowIconSide, kWindowIconSide);
    SDL_RWclose(rw);
  }
  return 0;
}

void WindowIcon::wait() {
  if (thread_) SDL_WaitThread(thread_, nullptr);
  thread_ = nullptr;
}

void WindowIcon::set_on(SDL_Window* window) {
  wait();
  if (window && picture_) SDL_SetWindowIcon(window, picture_);
}

}  // namespace eng
