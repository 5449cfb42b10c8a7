#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/world.h"

namespace eng {

struct SoftFrameSize {
  int width = 200, height = 100;
};

// A software frame buffer drawn by its own SdlRenderer, for tests that compare what two renderers draw to
// the byte.
class SoftFrame {
 public:
  using Size = SoftFrameSize;
  // With wait_ahead, each draw also waits for the pictures asked for ahead, so that they are counted too.
  SoftFrame(Log& log, RenderOptions options, Size size = {}, bool wait_ahead = false)
      : size_(size), wait_ahead_(wait_ahead) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    drawer_ = std::make_unique<SdlRenderer>(renderer_, log, options);
  }
  ~SoftFrame() {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SoftFrame(const SoftFrame&) = delete;
  SoftFrame& operator=(const SoftFrame&) = delete;

  const SdlRenderer::FrameStats& draw(const World& world) {
    drawer_->draw(world, size_.width, size_.height);
    SDL_RenderFlush(renderer_);
    if (wait_ahead_) drawer_->wait_for_pictures();
    return drawer_->last_frame();
  }
  // Fills the frame buffer with `pixel`, as a window's last frame would leave it.
  void fill(Uint32 pixel) { SDL_FillRect(surface_, nullptr, pixel); }
  std::string bytes() const {
    return {static_cast<const char*>(surface_->pixels), static_cast<size_t>(surface_->pitch * surface_->h)};
  }
  const ImageTextures& images() const { return drawer_->images(); }

 private:
  Size size_;
  bool wait_ahead_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
};

}  // namespace eng
