#pragma once

// Header-only: only the tests that read pictures back link SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

// A picture read back for a test: rows top to bottom, four bytes a pixel (red, green, blue, alpha), no
// padding.
struct RgbaPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return rgba.empty(); }
  const uint8_t* at(int x, int row) const { return &rgba[(static_cast<size_t>(row) * width + x) * 4]; }
};

// The surface's pixels as RGBA; frees the surface. A null surface gives an empty picture.
inline RgbaPicture rgba_of(SDL_Surface* surface) {
  RgbaPicture p;
  if (!surface) return p;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return p;
  p.width = rgba->w;
  p.height = rgba->h;
  p.rgba.reserve(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    p.rgba.insert(p.rgba.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return p;
}

// A PNG (or any file SDL_image reads) as RGBA; empty when it cannot be read.
inline RgbaPicture load_rgba(const std::filesystem::path& file) {
  return rgba_of(IMG_Load(file.string().c_str()));
}

// An SVG text rasterised at width x height as RGBA; empty when it cannot be read.
inline RgbaPicture rasterise_svg(const std::string& text, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return rgba_of(surface);
}

}  // namespace test
