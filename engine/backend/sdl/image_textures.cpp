#include "engine/backend/sdl/image_textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/media/image.h"

namespace eng {

ImageTextures::ImageTextures(SDL_Renderer* renderer, Log& log, std::filesystem::path content_dir)
    : renderer_(renderer), log_(log), content_dir_(std::move(content_dir)) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
    max_side_ = std::min({max_side_, info.max_texture_width, info.max_texture_height});
}

ImageTextures::~ImageTextures() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.picture.texture);
}

ImageTextures::Picture ImageTextures::get(const Image& image, int width, int height, uint64_t now) {
  if (image.file.empty() || failed_.count(image.file)) return {};
  width = std::clamp(width, 1, max_side_);
  height = std::clamp(height, 1, max_side_);
  std::string key = image.file;
  key += '@';
  key += std::to_string(width);
  key += 'x';
  key += std::to_string(height);
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    const Picture picture = rasterise(image.file, width, height);
    if (!picture.texture) return {};
    it = textures_.emplace(std::move(key), Entry{picture, now}).first;
  }
  it->second.last_used = now;
  return it->second.picture;
}

void ImageTextures::drop_unused(uint64_t now, uint64_t max_age) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (now - it->second.last_used > max_age) {
      SDL_DestroyTexture(it->second.picture.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

const std::string* ImageTextures::file_bytes(const std::string& file) {
  auto it = files_.find(file);
  if (it != files_.end()) return &it->second;
  std::ifstream in(content_dir_ / file, std::ios::binary);
  if (!in) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return &files_.emplace(file, std::move(bytes)).first->second;
}

namespace {

bool fully_opaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  const Uint32 amask = surface->format->Amask;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & amask) != amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

ImageTextures::Picture ImageTextures::rasterise(const std::string& file, int width, int height) {
  const std::string* bytes = file_bytes(file);
  SDL_Surface* surface = nullptr;
  if (bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    const bool svg = std::filesystem::path(file).extension() == ".svg";
    // An SVG is drawn at the size it is shown at; other pictures come at their own size and are scaled.
    surface = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
  }
  Picture picture;
  if (surface) {
    // The software renderer's target format: blits between equal formats take its fastest path.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      surface = converted;
    }
  }
  if (surface) {
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    picture.opaque = fully_opaque(surface);
    SDL_FreeSurface(surface);
  }
  if (!picture.texture) {
    failed_.insert(file);
    files_.erase(file);
    log_.warning("image: cannot draw " + (content_dir_ / file).string() + ": " +
                 (bytes ? SDL_GetError() : "file not found"));
    return {};
  }
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
  return picture;
}

}  // namespace eng
