#include "engine/backend/sdl/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace eng {

void set_window_icon(SDL_Window* window, const std::filesystem::path& content_dir) {
  if (!window) return;
  const std::string file = (content_dir / kWindowIconFile).string();
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return;
  // Window managers scale the icon down; 64 px is sharp in title bars and task switchers alike and takes
  // well under a millisecond to rasterise.
  constexpr int kIconSide = 64;
  SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, kIconSide, kIconSide);
  SDL_RWclose(rw);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace eng
