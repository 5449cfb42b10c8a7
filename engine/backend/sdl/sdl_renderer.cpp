#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>

#include "engine/anim/animator.h"
#include "engine/backend/sdl/picture_axis.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/draw_order.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"

namespace eng {

namespace {

// Textures not drawn for this many frames are let go; tiles of a big picture that has scrolled on, sooner.
// The sweep runs every kSweepEvery frames.
constexpr uint64_t kMaxAge = 300;
constexpr uint64_t kTileAge = 20;
constexpr uint64_t kSweepEvery = 10;
constexpr uint64_t kTextSweepEvery = 60;
// Tiles are asked for ahead when a sprite's motion brings them into view within this many frames, or when
// they lie within kAheadMargin pixels of it.
constexpr float kAheadFrames = 30;
constexpr float kAheadMargin = 128;
// Frames a sprite may be drawn from another picture of it while its own is rasterised.
constexpr int kMaxStandIn = 30;

// Rasterising at every scale a tween passes through would make a new texture each frame; sizes come in
// half-octave steps instead and the texture is stretched by less than a fifth to the exact size.
float raster_scale(float scale) {
  scale = std::clamp(scale, 1.0f / 32.0f, 8.0f);
  return std::exp2(std::round(std::log2(scale) * 2.0f) / 2.0f);
}

AnimPose pose_of(const Object& o) {
  return o.animator() ? o.animator()->pose() : AnimPose{};
}

struct Rect {
  float x0, y0, x1, y1;
  bool meets(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  // How far apart two boxes are (0 when they meet).
  float gap(const Rect& o) const {
    const float dx = std::max({0.0f, o.x0 - x1, x0 - o.x1});
    const float dy = std::max({0.0f, o.y0 - y1, y0 - o.y1});
    return std::max(dx, dy);
  }
};

using Axis = PictureAxis;

using Box = SdlRenderer::Box;

// The whole pixels a float rectangle may touch, with a pixel to spare on each side.
Box around(float x0, float y0, float x1, float y1) {
  return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
          static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
}

// The pixels a rectangle turned by `degrees` about (px, py) may touch, whichever way SDL turns it.
Box turned_around(float x, float y, float w, float h, float px, float py, float degrees) {
  const float c = std::fabs(std::cos(degrees * kDegToRad)), s = std::fabs(std::sin(degrees * kDegToRad));
  // A corner at (dx, dy) from the pivot lands within |dx| c + |dy| s across and |dx| s + |dy| c down.
  const float left = px - x, right = x + w - px, top = py - y, bottom = y + h - py;
  const float reach_x = std::max(left, right) * c + std::max(top, bottom) * s;
  const float reach_y = std::max(left, right) * s + std::max(top, bottom) * c;
  return around(px - reach_x - 1, py - reach_y - 1, px + reach_x + 1, py + reach_y + 1);
}

// What SDL's software blending does, found out once by trying it on a few pixels: whether a blended copy
// of a wholly opaque pixel (at full alpha, tinted or not) gives exactly that pixel, as a copy without
// blending does (then the opaque pixels of a blended picture hide what lies under them too), and whether a
// blended wholly clear pixel leaves the one under it as it was (then a copy may be drawn without its clear
// parts). Both kinds of frame buffer are tried.
struct BlendFacts {
  bool opaque_replaces = true;
  bool clear_keeps = true;
};

constexpr int kProbe = 7;  // odd: blitters that work on pairs of pixels finish with a single one
const Uint32 kUnder[kProbe] = {0x00FFFFFFu, 0x7F808080u, 0xFD010203u, 0x10FF00FFu,
                               0xFFFFFFFFu, 0x01000000u, 0x80FF8000u};

// One copy of `source` over kUnder in a frame buffer of `format`; false when SDL could not draw it.
bool probe(Uint32 format, const Uint32* source, SDL_Color tint, Uint8 alpha, bool blend, Uint32* out) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kProbe, 1, 32, format);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kProbe, 1)
               : nullptr;
  bool drawn = false;
  if (texture) {
    std::memcpy(target->pixels, kUnder, sizeof kUnder);
    SDL_UpdateTexture(texture, nullptr, source, sizeof kUnder);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    drawn = SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 && SDL_RenderFlush(renderer) == 0;
    if (drawn) std::memcpy(out, target->pixels, sizeof kUnder);
    SDL_DestroyTexture(texture);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (target) SDL_FreeSurface(target);
  return drawn;
}

const BlendFacts& blend_facts() {
  static const BlendFacts facts = [] {
    const Uint32 opaque[kProbe] = {0xFF000000u, 0xFFFFFFFFu, 0xFF123456u, 0xFFFE0180u,
                                   0xFF7F7F7Fu, 0xFF00FF00u, 0xFF808081u};
    const Uint32 clear[kProbe] = {0x00000000u, 0x00FFFFFFu, 0x00123456u, 0x00FE0180u,
                                  0x007F7F7Fu, 0x0000FF00u, 0x00808081u};
    const SDL_Color tints[] = {{255, 255, 255, 255}, {200, 100, 50, 255}};
    BlendFacts f;
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      const Uint32 mask = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
      auto same = [&](const Uint32* a, const Uint32* b) {
        for (int i = 0; i < kProbe; ++i)
          if ((a[i] & mask) != (b[i] & mask)) return false;
        return true;
      };
      for (const SDL_Color& tint : tints) {
        Uint32 blended[kProbe], copied[kProbe];
        f.opaque_replaces = f.opaque_replaces && probe(format, opaque, tint, 255, true, blended) &&
                            probe(format, opaque, tint, 255, false, copied) && same(blended, copied);
        for (const Uint8 alpha : {Uint8{255}, Uint8{128}})
          f.clear_keeps =
              f.clear_keeps && probe(format, clear, tint, alpha, true, blended) && same(blended, kUnder);
      }
    }
    return f;
  }();
  return facts;
}

}  // namespace

// The calls of one copy, as SDL takes them.
void SdlRenderer::send_call(SDL_Renderer* renderer, const Call& c) {
  if (c.picture) SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(c.texture, c.a);
  if (c.picture) SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
  const SDL_Rect* from = c.sw > 0 ? &src : nullptr;
  const auto flip = static_cast<SDL_RendererFlip>(c.flip);
  if (c.kind == SdlRenderer::Call::kCopy || c.kind == SdlRenderer::Call::kCopyEx) {
    const SDL_Rect dst{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w),
                       static_cast<int>(c.h)};
    if (c.kind == SdlRenderer::Call::kCopy)
      SDL_RenderCopy(renderer, c.texture, from, &dst);
    else
      SDL_RenderCopyEx(renderer, c.texture, from, &dst, c.angle, nullptr, flip);
    return;
  }
  const SDL_FRect dst{c.x, c.y, c.w, c.h};
  const SDL_FPoint pivot{c.pivot_x, c.pivot_y};
  if (c.kind == SdlRenderer::Call::kCopyF)
    SDL_RenderCopyF(renderer, c.texture, from, &dst);
  else
    SDL_RenderCopyExF(renderer, c.texture, from, &dst, c.angle, c.centred ? nullptr : &pivot, flip);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log& log, RenderOptions options)
    : renderer_(renderer),
      options_(std::move(options)),
      images_(renderer, log, options_.content_dir, {options_.tile, options_.workers}),
      texts_(renderer, log, options_.content_dir) {
  // Only the software renderer's pixels are known well enough to say what hides what.
  SDL_RendererInfo info;
  skip_hidden_ = options_.skip_hidden && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  blend_keeps_opaque_ = skip_hidden_ && blend_facts().opaque_replaces;
  blend_keeps_clear_ = skip_hidden_ && blend_facts().clear_keeps;
}

void SdlRenderer::collect(const Object& o, const Affine& parent, float parent_rotation,
                          const Vec3& parent_scale, bool ui) {
  if (!o.shown_self() || !o.live()) return;
  ui = ui || o.is_canvas();
  const Affine matrix = parent * o.local_matrix();
  const float rotation = parent_rotation + o.local_rotation().z;
  const Vec3 ls = o.drawn_scale();
  const Vec3 scale{parent_scale.x * ls.x, parent_scale.y * ls.y, parent_scale.z * ls.z};
  if (o.sprite() || o.text()) {
    const Item item{
        &o, matrix, rotation, scale, matrix.t.z, o.sprite() ? o.sprite()->order : 0, o.creation_order()};
    (ui ? ui_items_ : world_items_).push_back(item);
  }
  for (const Object* c : o.children()) collect(*c, matrix, rotation, scale, ui);
}

void SdlRenderer::draw(const World& world, int width, int height) {
  ++draws_;
  view_ = {static_cast<float>(width), static_cast<float>(height)};
  stats_ = {};
  images_.begin(draws_);
  world_items_.clear();
  ui_items_.clear();
  // Roots in creation order, the cover layer's after all others (as the tap search orders them).
  for (const bool top : {false, true})
    for (const Object* o : world.objects())
      if (!o->parent() && o->on_top() == top) collect(*o, Affine{}, 0, {1, 1, 1}, false);
  // The world by the shared draw order (the tap search uses it too); the UI stays in hierarchy order, as
  // collected depth first.
  std::sort(world_items_.begin(), world_items_.end(), [](const Item& a, const Item& b) {
    return drawn_before({a.z, a.order, a.creation}, {b.z, b.order, b.creation});
  });

  // First every sprite says which tiles it shows and which it soon will; then the frame waits for the
  // shown ones (all of them, or as long as picture_wait allows) and draws.
  placements_.clear();
  shown_tiles_.clear();
  requests_.begin(static_cast<int>(std::ceil(view_.width)), static_cast<int>(std::ceil(view_.height)),
                  blend_keeps_opaque_);
  // The first frame, and the first at a new size, wait for everything: a frame full of holes would flash.
  new_size_ = width != drawn_width_ || height != drawn_height_;
  drawn_width_ = width;
  drawn_height_ = height;
  for (Item& item : world_items_) plan(item);
  for (Item& item : ui_items_) plan(item);
  requests_.ask(images_);
  stats_.tiles_late = images_.urgent_pending();
  std::optional<JobPool::Clock::time_point> deadline;
  if (options_.picture_wait >= 0 && !new_size_)
    deadline = JobPool::Clock::now() + std::chrono::duration_cast<JobPool::Clock::duration>(
                                           std::chrono::duration<double>(options_.picture_wait));
  const auto wait_start = JobPool::Clock::now();
  images_.finish(deadline);
  if (requests_.recheck(images_)) images_.finish(deadline);
  stats_.waited = std::chrono::duration<double>(JobPool::Clock::now() - wait_start).count();
  stats_.tiles_covered = requests_.covered();

  // Then every copy is planned in drawing order, those hidden by opaque pictures drawn later are left out,
  // and the rest go to SDL.
  planned_.clear();
  opaque_.clear();
  clear_.clear();
  parts_.clear();
  owners_.clear();
  tiles_.clear();
  for (const Item& item : world_items_) plan_copies(item);
  for (const Item& item : ui_items_) plan_copies(item);
  if (skip_hidden_) leave_out_hidden();
  send();

  if (draws_ % kSweepEvery == 0) {
    images_.drop_unused(kMaxAge, kTileAge);
    for (auto it = seen_.begin(); it != seen_.end();)
      it = draws_ - it->second.draw > kSweepEvery ? seen_.erase(it) : std::next(it);
  }
  if (draws_ % kTextSweepEvery == 0) texts_.drop_unused(draws_, kMaxAge);
}

// Where `picture` lands when the sprite is w x h pixels about (cx, cy) (SDL pixels, y down).
void SdlRenderer::place(Placement& p, ImageTextures::Picture* picture, float w, float h) {
  p.picture = picture;
  const float tw = static_cast<float>(picture->width);
  const float th = static_cast<float>(picture->height);
  p.kx = p.ky = 1;
  if (std::fabs(tw - w) <= 1 && std::fabs(th - h) <= 1) {
    // Within a pixel of its texture: drawn pixel for pixel, which spares the renderer a stretch. It covers
    // the whole pixels its own size reaches from there, which may leave out the texture's last column or
    // row: two pictures side by side (the pieces of a landscape layer) then meet exactly, and no column is
    // drawn twice (a partly clear pixel drawn twice shows as a dot).
    p.left = std::round(p.cx - tw * 0.5f);
    p.top = std::round(p.cy - th * 0.5f);
    p.width = std::clamp(std::round(p.cx - tw * 0.5f + w) - p.left, 1.0f, tw);
    p.height = std::clamp(std::round(p.cy - th * 0.5f + h) - p.top, 1.0f, th);
  } else {
    p.left = p.cx - w * 0.5f;
    p.top = p.cy - h * 0.5f;
    p.width = w;
    p.height = h;
    p.kx = w / tw;
    p.ky = h / th;
  }
}

// Calls `each(index, rect)` for the tiles of a placed picture (rect: where the tile lands; for a turned
// picture the circle it turns in), culled or not.
template <typename Each>
void SdlRenderer::for_each_tile(const Placement& p, Each each) {
  const ImageTextures::Picture& picture = *p.picture;
  const float tw = static_cast<float>(picture.width), th = static_cast<float>(picture.height);
  const bool turned = p.angle != 0;
  Rect whole{p.left, p.top, p.left + p.width, p.top + p.height};
  if (turned) {
    const float radius = 0.5f * std::hypot(p.width, p.height);
    whole = {p.cx - radius, p.cy - radius, p.cx + radius, p.cy + radius};
  }
  // Tiles are cut from the corner in steps of the first one's side: their places follow from the grid, and
  // the tiles themselves (most of a big picture lies outside the view) need not be read.
  const int side_x = picture.tile(0, 0).width, side_y = picture.tile(0, 0).height;
  for (int row = 0; row < picture.rows; ++row)
    for (int col = 0; col < picture.cols; ++col) {
      Rect r = whole;
      if (!turned) {
        const int tx = col * side_x, ty = row * side_y;
        const int tile_w = std::min(side_x, picture.width - tx),
                  tile_h = std::min(side_y, picture.height - ty);
        const float x0 = p.mirror_x ? tw - static_cast<float>(tx + tile_w) : static_cast<float>(tx);
        const float y0 = p.mirror_y ? th - static_cast<float>(ty + tile_h) : static_cast<float>(ty);
        r = {p.left + x0 * p.kx, p.top + y0 * p.ky, p.left + (x0 + static_cast<float>(tile_w)) * p.kx,
             p.top + (y0 + static_cast<float>(tile_h)) * p.ky};
      }
      each(row * picture.cols + col, r);
    }
}

bool SdlRenderer::ready_in_view(const Placement& p) const {
  const Rect screen{0, 0, view_.width, view_.height};
  bool ready = true;
  for_each_tile(p, [&](int index, const Rect& r) {
    if (ready && r.meets(screen) && !p.picture->tile(index % p.picture->cols, index / p.picture->cols).ready)
      ready = false;
  });
  return ready;
}

void SdlRenderer::plan(Item& item) {
  item.placement = -1;
  if (!item.object->sprite()) return;
  const Sprite& sprite = *item.object->sprite();
  const AnimPose pose = pose_of(*item.object);
  const Image* image = pose.image ? pose.image : sprite.image;
  const float alpha = std::clamp(sprite.color.a * pose.alpha, 0.0f, 1.0f);
  if (!image || alpha <= 0) return;

  const float ppu = view_.pixels_per_unit();
  const float sx = item.scale.x * pose.scale;
  const float sy = item.scale.y * pose.scale;
  const float w = std::fabs(image->width * sx) * ppu;
  const float h = std::fabs(image->height * sy) * ppu;
  if (w < 0.5f || h < 0.5f) return;

  auto [seen, first] = seen_.try_emplace(item.creation);
  Seen& was = seen->second;
  const bool continued = !first && was.draw + 1 == draws_;
  // A sprite whose size has held for a few frames is rasterised at exactly that size and copied pixel for
  // pixel; one seen anew or changing size (a popup swelling in, a car entering at its depth) at half-octave
  // steps, stretched, which sprites of one picture at nearly one size share; so is one scaled unlike across
  // and down (a picture keeps its own shape).
  const float size = std::max(std::fabs(sx), std::fabs(sy));
  const bool uniform = std::fabs(std::fabs(sx) - std::fabs(sy)) <= 1e-4f * size;
  const int steady = continued && was.size == size ? std::min(was.steady + 1, 1 << 20) : 0;
  const bool exact = uniform && options_.exact_after >= 0 && steady >= options_.exact_after;
  const float raster = exact ? std::clamp(size, 1.0f / 32.0f, 8.0f) : raster_scale(size);
  int picture_w = static_cast<int>(std::ceil(std::fabs(image->width) * ppu * raster));
  int picture_h = static_cast<int>(std::ceil(std::fabs(image->height) * ppu * raster));
  // Drawn last frame at this size: the same picture, without looking it up by name.
  ImageTextures::Picture* picture =
      continued && was.image == image && was.own && was.own_w == picture_w && was.own_h == picture_h
          ? images_.again(*was.own)
          : images_.picture(*image, picture_w, picture_h);
  if (!picture) return;
  ImageTextures::Picture* const own = picture;
  const int own_w = picture_w, own_h = picture_h;

  Placement p;
  const Vec3 centre = view_.world_to_pixel(item.matrix.t + pose.offset);
  p.cx = centre.x;
  p.cy = view_.sdl_y(centre.y);
  // A negative world scale mirrors the picture, as does the sprite's own flip; two mirrors cancel.
  p.mirror_x = sprite.flip_x != (sx < 0);
  p.mirror_y = sprite.flip_y != (sy < 0);
  p.angle = item.rotation + pose.rotation_z;
  p.r = channel_byte(sprite.color.r);
  p.g = channel_byte(sprite.color.g);
  p.b = channel_byte(sprite.color.b);
  p.a = channel_byte(alpha);
  place(p, picture, w, h);

  // A frame that may not wait for every picture draws a sprite whose picture is not ready from one that is,
  // stretched, and asks for its own ahead: the one it was drawn from last frame, or the half-octave step
  // its size falls in (which sprites of one picture at nearly one size share: cars at their depths). A tap
  // that swells what it touches, a tween settling or a car driving in then waits for no rasterising. One
  // with no ready picture at all (a popup a tap opens) is drawn from a coarse one first, a quarter of its
  // size and in one tile, which a frame waits for instead of all the tiles of its own. A sprite is drawn
  // from a stand-in for at most kMaxStandIn frames at one size (its own picture may have tiles hidden,
  // which are never rasterised), then from its own.
  Placement wanted;
  const bool gave_up = continued && was.image == image && steady > 0 && was.stand_in >= kMaxStandIn;
  int stand_in = gave_up ? was.stand_in : 0;
  if (options_.picture_wait >= 0 && options_.stand_ins && !new_size_ && !gave_up && !ready_in_view(p)) {
    const float step = raster_scale(size);
    const bool drawn_before = continued && was.image == image;
    const std::pair<int, int> nearer[] = {
        {drawn_before ? was.picture_w : 0, drawn_before ? was.picture_h : 0},
        {static_cast<int>(std::ceil(std::fabs(image->width) * ppu * step)),
         static_cast<int>(std::ceil(std::fabs(image->height) * ppu * step))}};
    bool found = false;
    for (const auto& [nw, nh] : nearer) {
      if (nw <= 0 || (nw == picture_w && nh == picture_h)) continue;
      ImageTextures::Picture* ready = images_.held(*image, nw, nh);
      if (!ready) continue;
      Placement q = p;
      place(q, ready, w, h);
      // A stand-in drawn last frame is kept even while tiles of it are still coming: they are fewer.
      const bool standing_in = drawn_before && was.stand_in > 0 && nw == was.picture_w && nh == was.picture_h;
      if (!standing_in && !ready_in_view(q)) continue;
      wanted = p;
      p = q;
      picture = ready;
      picture_w = nw;
      picture_h = nh;
      found = true;
      break;
    }
    // Only a picture of more than one tile is worth it: a smaller one costs about as much as a stand-in.
    if (!found && !drawn_before && picture->cols * picture->rows > 1) {
      // A quarter of its size or less, in one tile: half-octave steps down until it fits.
      float coarse = raster_scale(size / 4);
      int coarse_w = 0, coarse_h = 0;
      for (int k = 0; k < 8; ++k, coarse *= 0.70710678f) {
        coarse_w = static_cast<int>(std::ceil(std::fabs(image->width) * ppu * coarse));
        coarse_h = static_cast<int>(std::ceil(std::fabs(image->height) * ppu * coarse));
        if (std::max(coarse_w, coarse_h) <= options_.tile) break;
      }
      ImageTextures::Picture* rough =
          coarse_w < picture_w ? images_.picture(*image, coarse_w, coarse_h) : nullptr;
      if (rough) {
        wanted = p;
        place(p, rough, w, h);
        picture = rough;
        picture_w = coarse_w;
        picture_h = coarse_h;
        found = true;
      }
    }
    if (found) stand_in = (drawn_before ? was.stand_in : 0) + 1;
  }

  // Where it will be: its motion since the last frame, carried on (a jump of more than a quarter of the
  // view, such as a landscape piece wrapping round, is no motion).
  float dx = 0, dy = 0;
  if (continued) {
    dx = p.cx - was.x;
    dy = p.cy - was.y;
    if (std::fabs(dx) > view_.width * 0.25f || std::fabs(dy) > view_.height * 0.25f) dx = dy = 0;
  }
  was = {p.cx, p.cy, draws_, image, size, steady, picture_w, picture_h, stand_in, own, own_w, own_h};
  const float ahead_x = dx * kAheadFrames, ahead_y = dy * kAheadFrames;

  const Rect screen{0, 0, view_.width, view_.height};
  const Rect around{-kAheadMargin, -kAheadMargin, view_.width + kAheadMargin, view_.height + kAheadMargin};
  auto sweep = [&](Rect r) {
    return Rect{std::min(r.x0, r.x0 + ahead_x), std::min(r.y0, r.y0 + ahead_y),
                std::max(r.x1, r.x1 + ahead_x), std::max(r.y1, r.y1 + ahead_y)};
  };
  // A turned picture: its tiles are judged by the circle it turns in.
  const bool turned = p.angle != 0;
  Rect whole{p.left, p.top, p.left + p.width, p.top + p.height};
  if (turned) {
    const float radius = 0.5f * std::hypot(p.width, p.height);
    whole = {p.cx - radius, p.cy - radius, p.cx + radius, p.cy + radius};
  }
  if (!sweep(whole).meets(around)) {
    ++stats_.sprites_culled;
    return;
  }
  p.shown_begin = shown_tiles_.size();
  TileRequests::Placed placed;
  placed.picture = picture;
  placed.across = {p.left, p.width, p.kx, picture->width, p.mirror_x};
  placed.down = {p.top, p.height, p.ky, picture->height, p.mirror_y};
  placed.turned = turned;
  if (turned) placed.turned_box = ::eng::around(whole.x0 - 4, whole.y0 - 4, whole.x1 + 4, whole.y1 + 4);
  placed.hides = skip_hidden_ && !turned && !p.mirror_x && !p.mirror_y && p.a == 255;
  requests_.add(placed);
  for_each_tile(p, [&](int index, const Rect& r) {
    if (r.meets(screen)) {
      requests_.show(index);
      shown_tiles_.push_back(index);
    } else if (const Rect soon = sweep(r); soon.meets(around)) {
      requests_.ahead(index, r.gap(screen), ::eng::around(soon.x0, soon.y0, soon.x1, soon.y1));
    }
  });
  if (wanted.picture) {
    // The picture it is changing to: what of it shows, asked for ahead, first of all (no distance). It
    // hides nothing until it is drawn.
    placed.picture = wanted.picture;
    placed.across = {wanted.left, wanted.width, wanted.kx, wanted.picture->width, wanted.mirror_x};
    placed.down = {wanted.top, wanted.height, wanted.ky, wanted.picture->height, wanted.mirror_y};
    placed.hides = false;
    requests_.add(placed);
    p.shown_end = shown_tiles_.size();
    wanted.shown_begin = p.shown_end;
    for_each_tile(wanted, [&](int index, const Rect& r) {
      if (!r.meets(screen)) return;
      requests_.ahead(index, 0, turned ? placed.turned_box : ::eng::around(r.x0, r.y0, r.x1, r.y1));
      shown_tiles_.push_back(index);
    });
    wanted.shown_end = shown_tiles_.size();
  } else {
    p.shown_end = shown_tiles_.size();
  }
  if (p.shown_end == p.shown_begin) {
    ++stats_.sprites_culled;
    return;
  }
  // A stand-in of one tile, unturned, leaves the tiles of the sprite's own picture that are ready to show
  // (pixel for pixel, as they will), and fills in only where they are not: fewer stretched pixels each
  // frame while they come.
  if (wanted.picture && !turned && picture->cols * picture->rows == 1) {
    p.own = static_cast<int>(placements_.size());
    placements_.push_back(wanted);
  }
  item.placement = static_cast<int>(placements_.size());
  placements_.push_back(p);
}

void SdlRenderer::plan_copies(const Item& item) {
  if (item.placement >= 0) {
    owners_.push_back({});
    const Placement& p = placements_[static_cast<size_t>(item.placement)];
    if (p.own >= 0)
      plan_stand_in(p, placements_[static_cast<size_t>(p.own)], static_cast<int>(owners_.size() - 1));
    else
      plan_picture(p, static_cast<int>(owners_.size() - 1));
  }
  if (item.object->text()) {
    owners_.push_back({true});
    plan_text(item, static_cast<int>(owners_.size() - 1));
  }
}

void SdlRenderer::add(const Call& call, Box box, int owner, int tile, bool in_parts, size_t opaque_begin,
                      size_t clear_begin) {
  Planned p;
  p.call = call;
  // Pixels outside the view never show: a copy is hidden when what it shows of the view is.
  const Box view{0, 0, static_cast<int>(std::ceil(view_.width)), static_cast<int>(std::ceil(view_.height))};
  p.box = common(box, view);
  if (empty(p.box)) p.box = box;  // wholly outside: left to SDL, as before
  p.owner = owner;
  p.tile = tile;
  p.in_parts = in_parts;
  p.opaque_begin = opaque_begin;
  p.opaque_end = opaque_.size();
  p.clear_begin = clear_begin;
  p.clear_end = clear_.size();
  planned_.push_back(p);
  owners_[static_cast<size_t>(owner)].planned = true;
}

void SdlRenderer::plan_picture(const Placement& p, int owner) {
  const ImageTextures::Picture& picture = *p.picture;
  const bool turned = p.angle != 0;
  const int flip = (p.mirror_x ? SDL_FLIP_HORIZONTAL : 0) | (p.mirror_y ? SDL_FLIP_VERTICAL : 0);
  const Axis across{p.left, p.width, p.kx, picture.width, p.mirror_x};
  const Axis down{p.top, p.height, p.ky, picture.height, p.mirror_y};
  // A stretched tile is copied whole: stretching its bands apart would filter each on its own.
  const bool stretched = p.kx != 1 || p.ky != 1;
  // What a copy makes wholly opaque hides what was drawn under it. Only unturned, unmirrored, unfaded
  // copies count, and of stretched ones only wholly opaque tiles (copied without blending).
  const bool hides = skip_hidden_ && !turned && flip == 0 && p.a == 255;
  Call call;
  call.r = p.r;
  call.g = p.g;
  call.b = p.b;
  call.a = p.a;
  call.flip = static_cast<uint8_t>(flip);
  for (size_t i = p.shown_begin; i < p.shown_end; ++i) {
    const int index = shown_tiles_[i];
    const ImageTextures::Tile& tile = picture.tile(index % picture.cols, index / picture.cols);
    if (!tile.texture) continue;  // not ready in time, or wholly transparent
    const int tile_id = static_cast<int>(tiles_.size());
    tiles_.push_back(0);
    call.texture = tile.texture;
    const ImageTextures::Band whole{0, tile.height,
                                    tile.bands.size() == 1 && tile.bands[0].opaque && tile.bands[0].y0 == 0 &&
                                        tile.bands[0].y1 == tile.height};
    for (const ImageTextures::Band& band : stretched ? std::span(&whole, 1) : std::span(tile.bands)) {
      call.sx = 0;
      call.sy = band.y0;
      call.sw = tile.width;
      call.sh = band.y1 - band.y0;
      // Opaque rows unturned and unfaded cover their whole box: a plain copy, no blending.
      call.blend = !(band.opaque && !turned && p.a == 255);
      if (turned) {
        const auto [x0, x1] = across.span(tile.x, tile.x + tile.width);
        const auto [y0, y1] = down.span(tile.y + band.y0, tile.y + band.y1);
        call.kind = Call::kCopyExF;
        call.x = x0;
        call.y = y0;
        call.w = x1 - x0;
        call.h = y1 - y0;
        call.pivot_x = p.cx - x0;
        call.pivot_y = p.cy - y0;
        // World angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
        call.angle = -p.angle;
        add(call, turned_around(x0, y0, x1 - x0, y1 - y0, p.cx, p.cy, p.angle), owner, tile_id, false,
            opaque_.size(), clear_.size());
        continue;
      }
      const auto [x0, x1] = across.pixels(tile.x, tile.x + tile.width);
      const auto [y0, y1] = down.pixels(tile.y + band.y0, tile.y + band.y1);
      if (x1 <= x0 || y1 <= y0) continue;
      if (!stretched) {
        // Drawn pixel for pixel, a picture may stop short of its texture's last column or row (see plan):
        // that part of the texture is left out, on the side its mirroring puts at the end.
        const int cut_x = call.sw - (x1 - x0), cut_y = call.sh - (y1 - y0);
        if (cut_x > 0) {
          call.sw -= cut_x;
          if (p.mirror_x) call.sx += cut_x;
        }
        if (cut_y > 0) {
          call.sh -= cut_y;
          if (p.mirror_y) call.sy += cut_y;
        }
      }
      // The software renderer's fast path without a flip; with one, a pixel to spare around it.
      call.kind = flip == 0 ? Call::kCopy : Call::kCopyEx;
      call.centred = true;
      call.angle = 0;
      call.x = static_cast<float>(x0);
      call.y = static_cast<float>(y0);
      call.w = static_cast<float>(x1 - x0);
      call.h = static_cast<float>(y1 - y0);
      const Box dst{x0, y0, x1, y1};
      // A box of the tile's pixels, within this band, on screen (pixel for pixel).
      auto put = [&](std::vector<Box>& into, const ImageTextures::Box& o) {
        const Box rows = common({o.x0, o.y0, o.x1, o.y1}, {0, band.y0, tile.width, band.y1});
        // Boxes are kept only for unmirrored copies, whose left-out column or row is at the end.
        // (dst, not the bindings x0 and y0: clang before 16 does not let a lambda name structured bindings.)
        const Box shown = common(
            {dst.x0 + rows.x0, dst.y0 + rows.y0 - band.y0, dst.x0 + rows.x1, dst.y0 + rows.y1 - band.y0},
            dst);
        if (!empty(shown)) into.push_back(shown);
      };
      const size_t opaque_begin = opaque_.size();
      if (hides && !call.blend) {
        opaque_.push_back(dst);
      } else if (hides && !stretched && blend_keeps_opaque_) {
        for (const ImageTextures::Box& o : tile.opaque) put(opaque_, o);
      }
      const size_t clear_begin = clear_.size();
      if (blend_keeps_clear_ && call.blend && flip == 0 && !stretched)
        for (const ImageTextures::Box& o : tile.clear) put(clear_, o);
      add(call, flip == 0 ? dst : Box{x0 - 1, y0 - 1, x1 + 1, y1 + 1}, owner, tile_id,
          flip == 0 && !stretched, opaque_begin, clear_begin);
    }
  }
}

// The stand-in's one tile, stretched, where the sprite's own tiles are not ready (a run of them in a row at
// a time), then its own tiles that are.
void SdlRenderer::plan_stand_in(const Placement& p, const Placement& own, int owner) {
  const ImageTextures::Tile& rough = p.picture->tile(0, 0);
  const ImageTextures::Picture& picture = *own.picture;
  if (rough.texture) {
    const Axis across{own.left, own.width, own.kx, picture.width, own.mirror_x};
    const Axis down{own.top, own.height, own.ky, picture.height, own.mirror_y};
    const float rx = static_cast<float>(p.picture->width) / static_cast<float>(picture.width);
    const float ry = static_cast<float>(p.picture->height) / static_cast<float>(picture.height);
    Call call;
    call.texture = rough.texture;
    call.r = p.r;
    call.g = p.g;
    call.b = p.b;
    call.a = p.a;
    call.flip =
        static_cast<uint8_t>((p.mirror_x ? SDL_FLIP_HORIZONTAL : 0) | (p.mirror_y ? SDL_FLIP_VERTICAL : 0));
    call.kind = call.flip ? Call::kCopyExF : Call::kCopyF;
    call.centred = true;
    auto fill = [&](int x0, int x1, int y0, int y1) {  // own picture pixels
      const int sx0 =
          std::clamp(static_cast<int>(std::lround(static_cast<float>(x0) * rx)), 0, rough.width - 1);
      const int sy0 =
          std::clamp(static_cast<int>(std::lround(static_cast<float>(y0) * ry)), 0, rough.height - 1);
      const int sx1 =
          std::clamp(static_cast<int>(std::lround(static_cast<float>(x1) * rx)), sx0 + 1, rough.width);
      const int sy1 =
          std::clamp(static_cast<int>(std::lround(static_cast<float>(y1) * ry)), sy0 + 1, rough.height);
      const auto [dx0, dx1] = across.span(x0, x1);
      const auto [dy0, dy1] = down.span(y0, y1);
      call.sx = sx0;
      call.sy = sy0;
      call.sw = sx1 - sx0;
      call.sh = sy1 - sy0;
      call.x = dx0;
      call.y = dy0;
      call.w = dx1 - dx0;
      call.h = dy1 - dy0;
      const int tile_id = static_cast<int>(tiles_.size());
      tiles_.push_back(0);
      add(call, around(dx0, dy0, dx1, dy1), owner, tile_id, false, opaque_.size(), clear_.size());
    };
    // Runs of tiles not ready, along each row of tiles in view (shown in row order).
    int run_x0 = -1, run_x1 = -1, run_y = -1, run_y1 = -1;
    for (size_t i = own.shown_begin; i <= own.shown_end; ++i) {
      const ImageTextures::Tile* tile = nullptr;
      if (i < own.shown_end) {
        const int index = shown_tiles_[i];
        tile = &picture.tile(index % picture.cols, index / picture.cols);
        if (tile->ready) continue;
        if (run_x0 >= 0 && tile->y == run_y && tile->x == run_x1) {
          run_x1 = tile->x + tile->width;
          continue;
        }
      }
      if (run_x0 >= 0) fill(run_x0, run_x1, run_y, run_y1);
      run_x0 = -1;
      if (tile) {
        run_x0 = tile->x;
        run_x1 = tile->x + tile->width;
        run_y = tile->y;
        run_y1 = tile->y + tile->height;
      }
    }
  }
  plan_picture(own, owner);  // tiles not ready have no texture yet: left out
}

void SdlRenderer::leave_out_hidden() {
  // From the last copy back to the first: each is hidden by the opaque boxes of the copies after it. One
  // partly hidden is drawn in parts when that spares more pixels than the further calls cost.
  constexpr size_t kMaxDrawnParts = 12;
  constexpr long kCallBlended = 64, kCallCopied = 1024;  // what a call costs, in pixels blended or copied
  auto area = [](const Box& b) { return static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0); };
  const Box view{0, 0, static_cast<int>(std::ceil(view_.width)), static_cast<int>(std::ceil(view_.height))};
  cover_.reset(view.x1, view.y1);
  Cover::Parts left;
  for (size_t i = planned_.size(); i-- > 0;) {
    Planned& p = planned_[i];
    if (!p.in_parts) {
      // Drawn whole or not at all: only whether it is hidden matters.
      p.hidden = cover_.hides(p.box);
      if (p.hidden) continue;  // its opaque boxes lie under those that hide it
    } else if (cover_.visible(p.box, left)) {
      // What is partly hidden is drawn without its own clear boxes too (they change nothing).
      const bool partly = left.n != 1 || area(left.box[0]) < area(p.box);
      if (partly && p.in_parts && left.n > 0) {
        Cover::Parts less = left;
        bool cut = true;
        for (size_t k = p.clear_begin; k < p.clear_end && cut && less.n > 0; ++k)
          cut = Cover::take_out(less, clear_[k]);
        if (cut) left = less;
      }
      Cover::join(left);
      if (left.n == 0) {
        p.hidden = true;
        continue;  // its opaque boxes lie under those that hide it
      }
      if (partly && p.in_parts && left.n <= kMaxDrawnParts) {
        long spared = area(p.box);
        for (size_t k = 0; k < left.n; ++k) spared -= area(left.box[k]);
        const long call = p.call.blend ? kCallBlended : kCallCopied;
        if (spared > 0 && spared >= call * static_cast<long>(left.n - 1)) {
          p.parts_begin = parts_.size();
          parts_.insert(parts_.end(), left.box, left.box + left.n);
          p.parts_end = parts_.size();
        }
      }
    }
    for (size_t k = p.opaque_begin; k < p.opaque_end; ++k) cover_.add(opaque_[k]);
  }
  // A view the copies paint opaque all over is not cleared first: some 7 % of a ride frame's drawing.
  stats_.cleared = !cover_.holds(view);
}

void SdlRenderer::send() {
  if (stats_.cleared) {
    const Color& bg = options_.background;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, channel_byte(bg.r), channel_byte(bg.g), channel_byte(bg.b),
                           channel_byte(bg.a));
    SDL_RenderClear(renderer_);
  }
  calls_.clear();
  for (const Planned& p : planned_) {
    if (p.hidden) {
      ++stats_.copies_covered;
      continue;
    }
    owners_[static_cast<size_t>(p.owner)].shown = true;
    if (p.tile >= 0) tiles_[static_cast<size_t>(p.tile)] = 1;
    if (p.parts_end == p.parts_begin) {
      calls_.push_back(p.call);
      continue;
    }
    // Pixel for pixel: each part is the same part of the texture.
    ++stats_.copies_clipped;
    for (size_t k = p.parts_begin; k < p.parts_end; ++k) {
      const Box& b = parts_[k];
      Call c = p.call;
      c.sx += b.x0 - static_cast<int>(p.call.x);
      c.sy += b.y0 - static_cast<int>(p.call.y);
      c.sw = b.x1 - b.x0;
      c.sh = b.y1 - b.y0;
      c.x = static_cast<float>(b.x0);
      c.y = static_cast<float>(b.y0);
      c.w = static_cast<float>(c.sw);
      c.h = static_cast<float>(c.sh);
      calls_.push_back(c);
    }
  }
  for (const Call& c : calls_) send_call(renderer_, c);
  stats_.copies = calls_.size();
  for (const Owner& o : owners_) {
    const bool covered = o.planned && !o.shown;
    if (o.label)
      stats_.labels_covered += covered;
    else if (covered)
      ++stats_.sprites_covered;
    else
      ++stats_.sprites_drawn;
  }
  for (const uint8_t shown : tiles_) stats_.tiles_drawn += shown;
}

void SdlRenderer::plan_text(const Item& item, int owner) {
  const TextLabel& label = *item.object->text();
  const AnimPose pose = pose_of(*item.object);
  const float alpha = std::clamp(label.color.a * pose.alpha, 0.0f, 1.0f);
  if (label.text.empty() || alpha <= 0) return;

  const float ppu = view_.pixels_per_unit();
  const float scale = std::fabs(item.scale.y * pose.scale);
  const TextLabel::Layout& laid = texts_.layout(label, draws_);
  const float line_px = laid.size * scale * ppu;
  if (line_px < 1) return;
  const int raster_px = static_cast<int>(std::lround(laid.size * ppu * raster_scale(scale)));
  const std::vector<std::string>& lines = laid.lines;

  const Vec3 anchor = view_.world_to_pixel(item.matrix.t + pose.offset);
  const float angle = item.rotation + pose.rotation_z;
  const float cos_a = std::cos(angle * kDegToRad);
  const float sin_a = std::sin(angle * kDegToRad);
  const float top = line_px * static_cast<float>(lines.size()) * 0.5f;  // the block is centred on the anchor
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextTextures::Line line = texts_.get(lines[i], raster_px, label.color, draws_);
    if (!line.texture || line.height <= 0) continue;
    // Within a pixel of the rendered size, lines are copied pixel for pixel (no stretch).
    const bool exact = std::fabs(line_px - static_cast<float>(raster_px)) <= 1 && angle == 0;
    const float k = exact ? 1.0f : line_px / static_cast<float>(raster_px);
    float w = static_cast<float>(line.width) * k;
    // Small sizes come out a little wider than the size the box was laid out at (hinting); a boxed line is
    // drawn no wider than laid out, so it stays in its box on every screen.
    if (i < laid.widths.size()) w = std::min(w, std::ceil(laid.widths[i] * line_px));
    const float h = static_cast<float>(line.height) * k;
    float dx = 0;  // the line's centre from the anchor, before rotation
    if (label.align == TextAlign::Left) dx = w * 0.5f;
    if (label.align == TextAlign::Right) dx = -w * 0.5f;
    const float dy = top - (static_cast<float>(i) + 0.5f) * line_px;
    const float cx = anchor.x + dx * cos_a - dy * sin_a;
    const float cy = anchor.y + dx * sin_a + dy * cos_a;
    SDL_FRect dst{cx - w * 0.5f, view_.sdl_y(cy) - h * 0.5f, w, h};
    if (exact) {
      dst.x = std::round(dst.x);
      dst.y = std::round(dst.y);
    }
    Call call;
    call.picture = false;
    call.texture = line.texture;
    call.a = channel_byte(alpha);
    call.kind = angle == 0 ? Call::kCopyF : Call::kCopyExF;
    call.x = dst.x;
    call.y = dst.y;
    call.w = dst.w;
    call.h = dst.h;
    call.angle = -angle;
    call.centred = true;
    const Box box = angle == 0 ? around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h)
                               : turned_around(dst.x, dst.y, dst.w, dst.h, dst.x + dst.w * 0.5f,
                                               dst.y + dst.h * 0.5f, angle);
    add(call, box, owner, -1, false, opaque_.size(), clear_.size());
  }
}

}  // namespace eng
