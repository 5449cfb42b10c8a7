#pragma once

#include <cstdint>
#include <filesystem>
#include <unordered_map>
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
  // How long a frame may wait for pictures it shows that are still being rasterised, in seconds; below 0:
  // as long as it takes, so that every frame is complete (as screenshots need). The first frame, and the
  // first after a change of size, always wait for all.
  double picture_wait = -1;
  int tile = 256;                            // pictures are rasterised in tiles this many pixels a side
  int workers = JobPool::default_workers();  // rasterising threads besides the drawing one
};

// Draws a World onto an SDL_Renderer through the orthographic camera of View. First the world's sprites and
// labels, farthest z first (ties: Sprite::order, then creation order); then everything under a UI canvas in
// hierarchy order, on top. Each object is drawn at its world placement with its animation pose on top.
//
// Pictures are rasterised in tiles on worker threads. A frame draws only the tiles it shows; it also asks
// ahead for the tiles that will come into view within about half a second, going by how each sprite moved
// since the last frame, so a landscape scrolling in or a car driving in is ready before it shows.
class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, Log& log, RenderOptions options = {});

  // Clears and draws the whole frame over width x height pixels; the caller presents it.
  void draw(const World& world, int width, int height);

  // Waits until the pictures asked for ahead are rasterised too (a loading screen, or a test, may want to).
  void wait_for_pictures() { images_.finish_all(); }

  struct FrameStats {
    size_t sprites_drawn = 0;
    size_t sprites_culled = 0;  // wholly outside the view
    size_t tiles_drawn = 0;
    size_t tiles_late = 0;  // shown this frame but not rasterised when it began: the frame waited for them
  };
  const FrameStats& last_frame() const { return stats_; }
  size_t cached_textures() const { return images_.size() + texts_.size(); }
  const ImageTextures& images() const { return images_; }

 private:
  struct Item {
    const Object* object;
    Affine matrix;   // world placement
    float rotation;  // world z rotation, degrees
    Vec3 scale;      // world scale
    float z;
    int order;
    uint64_t creation;
    int placement = -1;  // a sprite's entry in placements_
  };
  // Where a sprite's picture lands on screen (SDL pixels, y down).
  struct Placement {
    ImageTextures::Picture* picture = nullptr;
    float left = 0, top = 0;      // the picture's box, before mirroring
    float width = 0, height = 0;  // its size on screen
    float kx = 1, ky = 1;         // screen pixels per picture pixel
    float cx = 0, cy = 0;         // its centre
    float angle = 0;              // world degrees, counter-clockwise
    bool mirror_x = false, mirror_y = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    size_t shown_begin = 0, shown_end = 0;  // its tiles in view, in shown_tiles_
  };
  struct Seen {
    float x, y;  // centre on screen
    uint64_t draw;
  };
  void collect(const Object& o, const Affine& parent, float parent_rotation, const Vec3& parent_scale,
               bool ui);
  void plan(Item& item);
  void draw_item(const Item& item);
  void draw_picture(const Placement& p);
  void draw_text(const Item& item);

  SDL_Renderer* renderer_;
  RenderOptions options_;
  ImageTextures images_;
  TextTextures texts_;
  View view_;
  uint64_t draws_ = 0;
  int drawn_width_ = 0, drawn_height_ = 0;
  std::vector<Item> world_items_;
  std::vector<Item> ui_items_;
  std::vector<Placement> placements_;
  std::vector<int> shown_tiles_;             // tile indices of the placements
  std::unordered_map<uint64_t, Seen> seen_;  // by creation order: where each sprite was last drawn
  FrameStats stats_;
};

}  // namespace eng
