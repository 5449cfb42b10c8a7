#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Log;

// The game's fonts opened at the pixel line heights the labels need. The main font is the rounded
// Japanese-capable MotoyaLMaru (fonts-motoya-l-maruberi), or one bundled under content/fonts; without either
// it falls back to another font on the system and says so once. Latin letters, digits and signs come from
// the rounded Latin face Comfortaa (fonts-comfortaa) where it is installed, since the main font's Latin
// letters are typewriter-like; without it the main font draws them too.
class FontBook {
 public:
  FontBook(Log& log, const std::filesystem::path& content_dir);
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // The main font whose line height is closest to the given pixels; null when there is no font at all.
  TTF_Font* at_line_height(int pixels) { return main_.at_line_height(pixels); }
  // The font for one run of text (see runs).
  TTF_Font* for_run(bool latin, int pixels);
  const std::filesystem::path& file() const { return main_.file; }
  const std::filesystem::path& latin_file() const { return latin_.file; }

  // A line cut into runs of Latin text and of the rest (spaces go with the run they stand in).
  struct Run {
    std::string text;
    bool latin = false;
  };
  static std::vector<Run> runs(const std::string& text);
  // The width in pixels of a line drawn at about the given line height, each run in its font.
  int width(const std::string& text, int pixels);

 private:
  struct Face {
    std::filesystem::path file;
    float height_per_point = 0;  // line height in pixels of a 1-point font
    std::map<int, TTF_Font*> by_point_size;
    bool open_file(const std::filesystem::path& f);
    TTF_Font* open(int point_size);
    TTF_Font* at_line_height(int pixels);
    void close();
  };

  bool ttf_ready_ = false;
  Face main_;
  Face latin_;
};

}  // namespace eng
