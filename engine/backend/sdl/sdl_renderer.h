#pragma once

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/cover.h"
#include "engine/backend/sdl/image_textures.h"
#include "engine/backend/sdl/text_textures.h"
#include "engine/backend/sdl/tile_requests.h"
#include "engine/backend/sdl/view.h"
#include "engine/core/math.h"
#include "engine/media/color.h"

struct SDL_Renderer;

namespace eng {

class Log;
class Object;
class World;
struct Image;

struct RenderOptions {
  std::filesystem::path content_dir;  // where Image::file paths start
  Color background{0, 0, 0, 1};
  // How long a frame may wait for pictures it shows that are still being rasterised, in seconds; below 0:
  // as long as it takes, so that every frame is complete (as screenshots need). The first frame, and the
  // first after a change of size, always wait for all.
  double picture_wait = -1;
  int tile = 256;                            // pictures are rasterised in tiles this many pixels a side
  int workers = JobPool::default_workers();  // rasterising threads besides the drawing one
  // Leaves out what opaque pictures drawn later hide wholly (on a software renderer only); the frame's
  // pixels are the same either way.
  bool skip_hidden = true;
  // Frames a sprite's size must hold before its picture is rasterised at exactly that size (until then, and
  // while it changes, at the nearest half-octave step, stretched); 0: always at its exact size; below 0:
  // never, as a screenshot of a headless run (drawn without the frames before it) always shows.
  int exact_after = 4;
  // In a frame that may not wait, draws a sprite whose picture is not ready from a ready or a coarse one
  // while its own is rasterised beside the drawing. Off where no thread rasterises beside it (a page
  // without threads): its own would then come only once the stand-in gives up, many slow frames later.
  bool stand_ins = true;
};

// Draws a World onto an SDL_Renderer through the orthographic camera of View. First the world's sprites and
// labels, farthest z first (ties: Sprite::order, then creation order); then everything under a UI canvas in
// hierarchy order, on top. Each object is drawn at its world placement with its animation pose on top.
//
// Pictures are rasterised in tiles on worker threads. A frame draws only the tiles it shows; it also asks
// ahead for the tiles that will come into view within about half a second, going by how each sprite moved
// since the last frame, so a landscape scrolling in or a car driving in is ready before it shows. On a
// software renderer a tile wholly under opaque pictures drawn later is not rasterised until it shows (see
// TileRequests): a loading panel over the whole screen leaves the first frame only itself to wait for.
//
// On a software renderer a frame leaves out the copies that opaque pixels drawn later hide wholly (a popup
// over the ride, popups stacked on one another), and draws only the visible part of a copy that is partly
// hidden. Only pictures copied pixel for pixel or stretched without turning, unfaded, hide anything.
class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, Log& log, RenderOptions options = {});

  // Clears and draws the whole frame over width x height pixels; the caller presents it.
  void draw(const World& world, int width, int height);

  // Waits until the pictures asked for ahead are rasterised too (a loading screen, or a test, may want to).
  void wait_for_pictures() { images_.finish_all(); }

  struct FrameStats {
    size_t sprites_drawn = 0;
    size_t sprites_culled = 0;   // wholly outside the view
    size_t sprites_covered = 0;  // in view, but wholly hidden under opaque pictures drawn later
    size_t labels_covered = 0;
    size_t tiles_drawn = 0;
    size_t tiles_late = 0;     // shown this frame but not rasterised when it began: the frame waited for them
    size_t tiles_covered = 0;  // in view, but not asked for: wholly under opaque pictures drawn later
    size_t copies = 0;         // texture copies made
    size_t copies_covered = 0;  // left out: wholly hidden
    size_t copies_clipped = 0;  // drawn in parts: partly hidden
    bool cleared = true;        // the view was cleared first: not when opaque copies paint all of it
    // Seconds the frame spent on pictures not ready: waiting (helping the workers) and making textures.
    double waited = 0;
  };
  const FrameStats& last_frame() const { return stats_; }

  // One texture copy as the frame hands it to SDL: colour and alpha modulation and blend mode set on the
  // texture, then SDL_RenderCopy (kCopy), SDL_RenderCopyEx (kCopyEx), SDL_RenderCopyF (kCopyF) or
  // SDL_RenderCopyExF (kCopyExF). A benchmark replays a frame's calls with SDL alone.
  struct Call {
    enum Kind : uint8_t { kCopy, kCopyEx, kCopyF, kCopyExF };
    Kind kind = kCopy;
    SDL_Texture* texture = nullptr;
    int sx = 0, sy = 0, sw = 0, sh = 0;  // the source in the texture; sw == 0: the whole texture
    float x = 0, y = 0, w = 0, h = 0;    // the destination; whole pixels for kCopy and kCopyEx
    float angle = 0;                     // degrees clockwise, for kCopyEx and kCopyExF
    float pivot_x = 0, pivot_y = 0;      // from the destination's corner
    bool centred = false;                // no pivot given: SDL turns about the centre
    uint8_t flip = 0;                    // SDL_RendererFlip
    bool blend = true;                   // else copied as it is
    bool picture = true;                 // a picture's tile sets colour, alpha and blend; text only alpha
    uint8_t r = 255, g = 255, b = 255, a = 255;
  };
  // The calls of the last frame, in order, after the clear (if it was cleared: see FrameStats).
  const std::vector<Call>& last_calls() const { return calls_; }
  // Hands one copy to SDL, as every frame does (a benchmark's bare replay sends the same).
  static void send_call(SDL_Renderer* renderer, const Call& call);

  using Box = Cover::Box;  // screen pixels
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
    int own = -1;  // a stand-in: the placement of the sprite's own picture, in placements_
  };
  struct Seen {
    float x = 0, y = 0;  // centre on screen
    uint64_t draw = 0;
    const Image* image = nullptr;           // drawn with
    float size = 0;                         // its world scale, the larger axis
    int steady = 0;                         // frames that size has held since
    int picture_w = 0, picture_h = 0;       // the size of the picture it was drawn from
    int stand_in = 0;                       // frames in a row drawn from another picture than its own
    ImageTextures::Picture* own = nullptr;  // its own picture, as asked for at own_w x own_h
    int own_w = 0, own_h = 0;
  };
  // A copy the frame means to make, before the hidden ones are left out.
  struct Planned {
    Call call;
    Box box{};                                // every pixel it may change (within the view)
    size_t opaque_begin = 0, opaque_end = 0;  // the boxes it makes wholly opaque, in opaque_
    size_t clear_begin = 0, clear_end = 0;    // boxes of it that change nothing, in clear_
    size_t parts_begin = 0, parts_end = 0;    // when partly hidden, drawn in these parts of parts_
    int owner = 0;                            // its sprite or label, in owners_
    int tile = -1;                            // its tile, in tiles_ (-1: a line of text)
    bool in_parts = false;  // pixel for pixel, unturned and unmirrored: may be drawn in parts
    bool hidden = false;
  };
  struct Owner {
    bool label = false;
    bool planned = false;  // some copy of it was planned
    bool shown = false;    // and drawn
  };
  void collect(const Object& o, const Affine& parent, float parent_rotation, const Vec3& parent_scale,
               bool ui);
  void plan(Item& item);
  void place(Placement& p, ImageTextures::Picture* picture, float w, float h);
  bool ready_in_view(const Placement& p) const;
  template <typename Each>
  static void for_each_tile(const Placement& p, Each each);
  void plan_copies(const Item& item);
  void plan_picture(const Placement& p, int owner);
  void plan_stand_in(const Placement& p, const Placement& own, int owner);
  void plan_text(const Item& item, int owner);
  void add(const Call& call, Box box, int owner, int tile, bool in_parts, size_t opaque_begin,
           size_t clear_begin);
  void leave_out_hidden();
  void send();

  SDL_Renderer* renderer_;
  RenderOptions options_;
  ImageTextures images_;
  TextTextures texts_;
  View view_;
  uint64_t draws_ = 0;
  int drawn_width_ = 0, drawn_height_ = 0;
  bool new_size_ = true;  // this frame is the first, or the first at a new size
  std::vector<Item> world_items_;
  std::vector<Item> ui_items_;
  std::vector<Placement> placements_;
  std::vector<int> shown_tiles_;             // tile indices of the placements
  TileRequests requests_;                    // which of them, and which near the view, are asked for
  std::unordered_map<uint64_t, Seen> seen_;  // by creation order: where each sprite was last drawn
  bool skip_hidden_ = false;                 // asked for, and the renderer is a software one
  bool blend_keeps_opaque_ = false;          // a blended copy of an opaque pixel gives exactly that pixel
  bool blend_keeps_clear_ = false;           // and of a clear one leaves the pixel under it as it was
  std::vector<Planned> planned_;
  std::vector<Box> opaque_, clear_;
  Cover cover_;  // while leaving out: the opaque boxes drawn later
  std::vector<Box> parts_;
  std::vector<Owner> owners_;
  std::vector<uint8_t> tiles_;  // per planned tile: some copy of it is drawn
  std::vector<Call> calls_;
  FrameStats stats_;
};

}  // namespace eng
