#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/backend/sdl/image_textures.h"
#include "engine/backend/sdl/text_textures.h"
#include "engine/backend/sdl/view.h"
#include "engine/core/math.h"
#include "engine/media/color.h"

struct SDL_Renderer;

namespace eng {

class Log;
class Object;
class World;

struct RenderOptions {
  std::filesystem::path content_dir;  // where Image::file paths start
  Color background{0, 0, 0, 1};
};

// Draws a World onto an SDL_Renderer through the orthographic camera of View. First the world's sprites and
// labels, farthest z first (ties: Sprite::order, then creation order); then everything under a UI canvas in
// hierarchy order, on top. Each object is drawn at its world placement with its animation pose on top.
class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, Log& log, RenderOptions options = {});

  // Clears and draws the whole frame over width x height pixels; the caller presents it.
  void draw(const World& world, int width, int height);

  size_t cached_textures() const { return images_.size() + texts_.size(); }

 private:
  struct Item {
    const Object* object;
    Affine matrix;   // world placement
    float rotation;  // world z rotation, degrees
    Vec3 scale;      // world scale
    float z;
    int order;
    uint64_t creation;
  };
  void collect(const Object& o, const Affine& parent, float parent_rotation, const Vec3& parent_scale,
               bool ui);
  void draw_item(const Item& item);
  void draw_sprite(const Item& item);
  void draw_text(const Item& item);

  SDL_Renderer* renderer_;
  RenderOptions options_;
  ImageTextures images_;
  TextTextures texts_;
  View view_;
  uint64_t draws_ = 0;
  std::vector<Item> world_items_;
  std::vector<Item> ui_items_;
};

}  // namespace eng
