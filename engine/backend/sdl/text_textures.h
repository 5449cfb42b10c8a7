#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/backend/sdl/font_book.h"
#include "engine/media/color.h"
#include "engine/media/text_label.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Log;

// Rendered lines of text, kept by text, line height and colour so that a label is rendered once, not every
// frame.
class TextTextures {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line or when there is no font
    int width = 0;
    int height = 0;
  };

  TextTextures(SDL_Renderer* renderer, Log& log, const std::filesystem::path& content_dir);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // One line rendered at about line_height pixels; its alpha is left to the caller (texture alpha).
  Line get(const std::string& text, int line_height, const Color& color, uint64_t now);
  // The label's lines wrapped and shrunk into its box, measured at one reference size, so that a label
  // breaks its lines the same on every screen.
  const TextLabel::Layout& layout(const TextLabel& label, uint64_t now);
  // A measure for TextLabel::layout in this font.
  TextLabel::Measure measure();
  void drop_unused(uint64_t now, uint64_t max_age);
  size_t size() const { return lines_.size(); }
  FontBook& fonts() { return fonts_; }

 private:
  struct Entry {
    Line line;
    uint64_t last_used = 0;
  };

  struct Laid {
    TextLabel::Layout layout;
    uint64_t last_used = 0;
  };

  SDL_Renderer* renderer_;
  FontBook fonts_;
  std::unordered_map<std::string, Entry> lines_;
  std::unordered_map<std::string, Laid> layouts_;
};

}  // namespace eng
