#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

class Log;
class World;

// Screenshots without a window or a display: SDL's software renderer draws into a memory surface that is
// saved as PNG. Keeps its textures between shots, so a run that saves many frames rasterises each picture
// once. The same world state always gives the same bytes.
class PngRenderer {
 public:
  PngRenderer(int width, int height, Log& log, RenderOptions options = {});
  ~PngRenderer();
  PngRenderer(const PngRenderer&) = delete;
  PngRenderer& operator=(const PngRenderer&) = delete;

  // False (with the reason in error) when the surface could not be made or the file not written.
  bool render(const World& world, const std::filesystem::path& file, std::string* error = nullptr);
  bool ready() const { return renderer_ != nullptr; }

 private:
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
  std::string failure_;
};

// One screenshot of the world's current state at width x height pixels.
bool render_png(World& world, const std::filesystem::path& file, int width, int height, std::string* error,
                const RenderOptions& options = {});

}  // namespace eng
