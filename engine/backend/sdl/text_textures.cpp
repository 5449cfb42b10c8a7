/*
 * Turns text into textures and label layouts, and keeps both in caches so that repeated requests
 * cost only a lookup. A miss in get() renders the line and uploads it; a miss in layout() lays the
 * label out through measure(). Both stamp the entry with the caller's `now`, which drop_unused()
 * compares with its own, so all three need the same clock. The cache owns the textures: a returned
 * Line is usable only until its entry is dropped or this object is destroyed.
 */
#include "engine/backend/sdl/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {
constexpr int kMeasurePixels = 64;
}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, Log& log, const std::filesystem::path& content_dir)
    : renderer_(renderer), fonts_(log, content_dir) {}

// Must run while the renderer still exists, since SDL frees a renderer's textures along with it.
TextTextures::~TextTextures() {
  for (auto& [key, entry] : lines_)
    if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
}

TextTextures::Line TextTextures::get(const std::string& text, int line_height, const Color& color,
                                     uint64_t now) {
  if (text.empty() || line_height <= 0) return {};
  const SDL_Color c{channel_byte(color.r), channel_byte(color.g), channel_byte(color.b), 255};
  // Red at height 24 gives "24#16711680|" and then the text. Alpha is not in the key, as each line
  // is rendered opaque.
  std::string key = std::to_string(line_height);
  key += '#';
  key += std::to_string((c.r << 16) | (c.g << 8) | c.b);
  key += '|';
  key += text;
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    Line line;
    // Each run in its own font, side by side on one baseline.
    struct Piece {
      SDL_Surface* surface;
      int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;
    for (const FontBook::Run& run : FontBook::runs(text)) {
      TTF_Font* font = fonts_.for_run(run.latin, line_height);
      if (!font) continue;
      // Ascents 20 and 24 with heights 26 and 29 give descents 6 and 5, so the line is 24 + 6 = 30
      // high and the first run starts at y = 4.
      ascent = std::max(ascent, TTF_FontAscent(font));
      descent = std::max(descent, TTF_FontHeight(font) - TTF_FontAscent(font));
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), c)) {
        pieces.push_back({surface, TTF_FontAscent(font)});
        width += surface->w;
      }
    }
    if (!pieces.empty()) {
      SDL_Surface* whole =
          SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
      int x = 0;
      for (const Piece& p : pieces) {
        if (whole) {
          // Copies alpha as it is; blending onto the transparent surface would darken the glyphs'
          // soft edges.
          SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
          SDL_Rect at{x, ascent - p.ascent, p.surface->w, p.surface->h};
          SDL_BlitSurface(p.surface, nullptr, whole, &at);
        }
        x += p.surface->w;
        SDL_FreeSurface(p.surface);
      }
      if (whole) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, whole);
        line.width = whole->w;
        line.height = whole->h;
        SDL_FreeSurface(whole);
      }
    }
    if (line.texture) {
      SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
    }
    // A line that gave no texture is stored too, so it is not rendered again on every call.
    it = lines_.emplace(std::move(key), Entry{line, now}).first;
  }
  it->second.last_used = now;
  return it->second.line;
}

TextLabel::Measure TextTextures::measure() {
  return [this](const std::string& text) {
    // Width per unit of text size: 160 pixels measured at 64 gives 2.5.
    return static_cast<float>(fonts_.width(text, kMeasurePixels)) / kMeasurePixels;
  };
}

const TextLabel::Layout& TextTextures::layout(const TextLabel& label, uint64_t now) {
  // The sizes go in as their bytes: formatting three floats for every label of every frame costs more
  // than the rest of the lookup.
  const float sizes[] = {label.size, label.box_width, label.box_height};
  std::string key(reinterpret_cast<const char*>(sizes), sizeof sizes);
  key += label.rich ? "r|" : "|";
  key += label.text;
  auto it = layouts_.find(key);
  if (it == layouts_.end()) it = layouts_.emplace(std::move(key), Laid{label.layout(measure()), now}).first;
  it->second.last_used = now;
  return it->second.layout;
}

// An entry exactly `max_age` old stays. `now` must not be behind a stamp, or the unsigned
// difference wraps and the entry goes.
void TextTextures::drop_unused(uint64_t now, uint64_t max_age) {
  for (auto it = layouts_.begin(); it != layouts_.end();)
    it = now - it->second.last_used > max_age ? layouts_.erase(it) : std::next(it);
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
