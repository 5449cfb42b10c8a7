#include "engine/backend/sdl/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, Log& log, const std::filesystem::path& content_dir)
    : renderer_(renderer), fonts_(log, content_dir) {}

TextTextures::~TextTextures() {
  for (auto& [key, entry] : lines_)
    if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
}

TextTextures::Line TextTextures::get(const std::string& text, int line_height, const Color& color,
                                     uint64_t now) {
  if (text.empty() || line_height <= 0) return {};
  const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), 255};
  std::string key = std::to_string(line_height);
  key += '#';
  key += std::to_string((c.r << 16) | (c.g << 8) | c.b);
  key += '|';
  key += text;
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    Line line;
    if (TTF_Font* font = fonts_.at_line_height(line_height)) {
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), c)) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
      }
    }
    if (line.texture) {
      SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
    }
    it = lines_.emplace(std::move(key), Entry{line, now}).first;
  }
  it->second.last_used = now;
  return it->second.line;
}

void TextTextures::drop_unused(uint64_t now, uint64_t max_age) {
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (now - it->second.last_used > max_age) {
      if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
