#pragma once

#include <filesystem>
#include <map>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Log;

// The game's font opened at the pixel line heights the labels need. The font is the rounded Japanese-capable
// MotoyaLMaru (fonts-motoya-l-maruberi), or one bundled under content/fonts; without either it falls back to
// another font on the system and says so once.
class FontBook {
 public:
  FontBook(Log& log, const std::filesystem::path& content_dir);
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // The font whose line height is closest to the given pixels; null when there is no font at all.
  TTF_Font* at_line_height(int pixels);
  const std::filesystem::path& file() const { return file_; }

 private:
  TTF_Font* open(int point_size);

  std::filesystem::path file_;
  bool ttf_ready_ = false;
  float height_per_point_ = 0;  // line height in pixels of a 1-point font
  std::map<int, TTF_Font*> by_point_size_;
};

}  // namespace eng
