#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Log;
struct Image;

// The textures of the content's images, rasterised from their SVG files at the pixel size they are shown at.
// One texture per image and size; textures not drawn for a while are let go. A file that cannot be read is
// reported once and then drawn as nothing.
class ImageTextures {
 public:
  ImageTextures(SDL_Renderer* renderer, Log& log, std::filesystem::path content_dir);
  ~ImageTextures();
  ImageTextures(const ImageTextures&) = delete;
  ImageTextures& operator=(const ImageTextures&) = delete;

  struct Picture {
    SDL_Texture* texture = nullptr;  // null when the image cannot be drawn
    int width = 0;                   // the texture's own size
    int height = 0;
    bool opaque = false;  // no pixel lets anything through: can be copied without blending
  };

  // The image rasterised to fit width x height pixels. `now` counts draws.
  Picture get(const Image& image, int width, int height, uint64_t now);
  // Drops the textures not asked for in the last max_age draws.
  void drop_unused(uint64_t now, uint64_t max_age);
  size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    Picture picture;
    uint64_t last_used = 0;
  };
  Picture rasterise(const std::string& file, int width, int height);
  const std::string* file_bytes(const std::string& file);

  SDL_Renderer* renderer_;
  Log& log_;
  std::filesystem::path content_dir_;
  int max_side_ = 8192;
  std::unordered_map<std::string, Entry> textures_;     // key: file and pixel size
  std::unordered_map<std::string, std::string> files_;  // the bytes of each file read so far
  std::unordered_set<std::string> failed_;
};

}  // namespace eng
