/*
 * Draws a world into a memory surface through SDL's software renderer and saves that surface as a
 * PNG. The constructor sets up surface, renderer and drawer in that order, each needing the one
 * before. If it fails it keeps the reason, which render then reports at each call.
 */
#include "engine/backend/sdl/png_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/png_file.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// The longest side accepted, itself included: 16384 passes and 16385 is refused.
constexpr int kMaxSide = 16384;
}

PngRenderer::PngRenderer(int width, int height, Log& log, RenderOptions options)
    : width_(width), height_(height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    failure_ = "screenshot size " + std::to_string(width) + "x" + std::to_string(height) +
               " is out of range (1.." + std::to_string(kMaxSide) + ")";
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // Without a surface renderer_ stays null, so the one check below covers both failures. A surface
  // whose renderer could not be made is still freed by the destructor.
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    failure_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  drawer_ = std::make_unique<SdlRenderer>(renderer_, log, std::move(options));
}

PngRenderer::~PngRenderer() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool PngRenderer::render(const World& world, const std::filesystem::path& file, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!renderer_) return fail(failure_);
  drawer_->draw(world, width_, height_);
  // SDL may batch drawing commands. Without the flush the surface could be saved before they have
  // reached its pixels.
  SDL_RenderFlush(renderer_);
#ifdef __EMSCRIPTEN__
  // The stream is closed here so that a write that fails only when flushed (a full disk) is seen too.
  SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
  if (!out) return fail("cannot write " + file.string() + ": " + SDL_GetError());
  const bool written = IMG_SavePNG_RW(surface_, out, 0) == 0;
  // Copied before the stream is closed, as closing may replace SDL's error text.
  const std::string why = written ? "" : IMG_GetError();
  const bool closed = SDL_RWclose(out) == 0;
  if (!written) return fail("cannot write " + file.string() + ": " + why);
  if (!closed) return fail("cannot write " + file.string() + ": " + SDL_GetError());
  return true;
#else
  std::string why;
  if (!write_png(surface_->pixels, width_, height_, surface_->pitch, file, why))
    return fail("cannot write " + file.string() + ": " + why);
  return true;
#endif
}

bool render_png(World& world, const std::filesystem::path& file, int width, int height, std::string* error,
                const RenderOptions& options) {
  // A renderer for this one shot: its textures go when it returns, so a run of many frames is
  // better served by keeping one PngRenderer.
  PngRenderer png(width, height, world.log(), options);
  return png.render(world, file, error);
}

}  // namespace eng
