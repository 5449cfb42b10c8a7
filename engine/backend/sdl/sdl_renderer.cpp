#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <span>

#include "engine/anim/animator.h"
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

// One axis of a picture on screen: picture pixel x lies at start + x * k, or counted from the far side when
// mirrored.
struct Axis {
  float start, extent, k;  // extent: the whole picture's length on screen
  int size;
  bool mirror;
  std::pair<float, float> span(int a, int b) const {
    const float from = static_cast<float>(mirror ? size - b : a),
                to = static_cast<float>(mirror ? size - a : b);
    return {start + from * k, start + to * k};
  }
  // Whole screen pixels, as the software renderer places the picture's float box (corner and size each cut
  // to whole pixels); inner edges from the same corner, so adjacent tiles share theirs and meet without a
  // seam.
  std::pair<int, int> pixels(int a, int b) const {
    return mirror ? std::pair{edge(size - b), edge(size - a)} : std::pair{edge(a), edge(b)};
  }
  int edge(int from_start) const {
    const int corner = static_cast<int>(start);
    if (from_start == size) return corner + static_cast<int>(extent);
    return corner + static_cast<int>(static_cast<float>(from_start) * k);
  }
};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log& log, RenderOptions options)
    : renderer_(renderer),
      options_(std::move(options)),
      images_(renderer, log, options_.content_dir, {options_.tile, options_.workers}),
      texts_(renderer, log, options_.content_dir) {}

void SdlRenderer::collect(const Object& o, const Affine& parent, float parent_rotation,
                          const Vec3& parent_scale, bool ui) {
  if (!o.shown_self() || !o.live()) return;
  ui = ui || o.is_canvas();
  const Affine matrix = parent * o.local_matrix();
  const float rotation = parent_rotation + o.local_rotation().z;
  const Vec3& ls = o.local_scale();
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
  const Color& bg = options_.background;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel_byte(bg.r), channel_byte(bg.g), channel_byte(bg.b),
                         channel_byte(bg.a));
  SDL_RenderClear(renderer_);

  world_items_.clear();
  ui_items_.clear();
  for (const Object* o : world.objects())
    if (!o->parent()) collect(*o, Affine{}, 0, {1, 1, 1}, false);
  // The world by the shared draw order (the tap search uses it too); the UI stays in hierarchy order, as
  // collected depth first.
  std::sort(world_items_.begin(), world_items_.end(), [](const Item& a, const Item& b) {
    return drawn_before({a.z, a.order, a.creation}, {b.z, b.order, b.creation});
  });

  // First every sprite says which tiles it shows and which it soon will; then the frame waits for the
  // shown ones (all of them, or as long as picture_wait allows) and draws.
  placements_.clear();
  shown_tiles_.clear();
  for (Item& item : world_items_) plan(item);
  for (Item& item : ui_items_) plan(item);
  stats_.tiles_late = images_.urgent_pending();
  // The first frame, and the first at a new size, wait for everything: a frame full of holes would flash.
  const bool new_size = width != drawn_width_ || height != drawn_height_;
  drawn_width_ = width;
  drawn_height_ = height;
  std::optional<JobPool::Clock::time_point> deadline;
  if (options_.picture_wait >= 0 && !new_size)
    deadline = JobPool::Clock::now() + std::chrono::duration_cast<JobPool::Clock::duration>(
                                           std::chrono::duration<double>(options_.picture_wait));
  images_.finish(deadline);

  for (const Item& item : world_items_) draw_item(item);
  for (const Item& item : ui_items_) draw_item(item);

  if (draws_ % kSweepEvery == 0) {
    images_.drop_unused(kMaxAge, kTileAge);
    for (auto it = seen_.begin(); it != seen_.end();)
      it = draws_ - it->second.draw > kSweepEvery ? seen_.erase(it) : std::next(it);
  }
  if (draws_ % kTextSweepEvery == 0) texts_.drop_unused(draws_, kMaxAge);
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
  const float bucket = raster_scale(std::max(std::fabs(sx), std::fabs(sy)));
  ImageTextures::Picture* picture =
      images_.picture(*image, static_cast<int>(std::ceil(std::fabs(image->width) * ppu * bucket)),
                      static_cast<int>(std::ceil(std::fabs(image->height) * ppu * bucket)));
  if (!picture) return;

  Placement p;
  p.picture = picture;
  const Vec3 centre = view_.world_to_pixel(item.matrix.t + pose.offset);
  p.cx = centre.x;
  p.cy = view_.sdl_y(centre.y);
  const float tw = static_cast<float>(picture->width);
  const float th = static_cast<float>(picture->height);
  if (std::fabs(tw - w) <= 1 && std::fabs(th - h) <= 1) {
    // Within a pixel of its texture: drawn pixel for pixel, which spares the renderer a stretch.
    p.left = std::round(p.cx - tw * 0.5f);
    p.top = std::round(p.cy - th * 0.5f);
    p.width = tw;
    p.height = th;
  } else {
    p.left = p.cx - w * 0.5f;
    p.top = p.cy - h * 0.5f;
    p.width = w;
    p.height = h;
    p.kx = w / tw;
    p.ky = h / th;
  }
  // A negative world scale mirrors the picture, as does the sprite's own flip; two mirrors cancel.
  p.mirror_x = sprite.flip_x != (sx < 0);
  p.mirror_y = sprite.flip_y != (sy < 0);
  p.angle = item.rotation + pose.rotation_z;
  p.r = channel_byte(sprite.color.r);
  p.g = channel_byte(sprite.color.g);
  p.b = channel_byte(sprite.color.b);
  p.a = channel_byte(alpha);

  // Where it will be: its motion since the last frame, carried on (a jump of more than a quarter of the
  // view, such as a landscape piece wrapping round, is no motion).
  float dx = 0, dy = 0;
  auto seen = seen_.find(item.creation);
  if (seen != seen_.end() && seen->second.draw + 1 == draws_) {
    dx = p.cx - seen->second.x;
    dy = p.cy - seen->second.y;
    if (std::fabs(dx) > view_.width * 0.25f || std::fabs(dy) > view_.height * 0.25f) dx = dy = 0;
  }
  seen_[item.creation] = {p.cx, p.cy, draws_};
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
  for (int row = 0; row < picture->rows; ++row)
    for (int col = 0; col < picture->cols; ++col) {
      const ImageTextures::Tile& tile = picture->tile(col, row);
      Rect r = whole;
      if (!turned) {
        const float x0 =
            p.mirror_x ? tw - static_cast<float>(tile.x + tile.width) : static_cast<float>(tile.x);
        const float y0 =
            p.mirror_y ? th - static_cast<float>(tile.y + tile.height) : static_cast<float>(tile.y);
        r = {p.left + x0 * p.kx, p.top + y0 * p.ky, p.left + (x0 + static_cast<float>(tile.width)) * p.kx,
             p.top + (y0 + static_cast<float>(tile.height)) * p.ky};
      }
      if (r.meets(screen)) {
        images_.want(*picture, col, row, true);
        shown_tiles_.push_back(row * picture->cols + col);
      } else if (sweep(r).meets(around)) {
        images_.want(*picture, col, row, false, r.gap(screen));
      }
    }
  p.shown_end = shown_tiles_.size();
  if (p.shown_end == p.shown_begin) {
    ++stats_.sprites_culled;
    return;
  }
  item.placement = static_cast<int>(placements_.size());
  placements_.push_back(p);
}

void SdlRenderer::draw_item(const Item& item) {
  if (item.placement >= 0) draw_picture(placements_[static_cast<size_t>(item.placement)]);
  if (item.object->text()) draw_text(item);
}

void SdlRenderer::draw_picture(const Placement& p) {
  ++stats_.sprites_drawn;
  const ImageTextures::Picture& picture = *p.picture;
  const bool turned = p.angle != 0;
  const int flip = (p.mirror_x ? SDL_FLIP_HORIZONTAL : 0) | (p.mirror_y ? SDL_FLIP_VERTICAL : 0);
  const Axis across{p.left, p.width, p.kx, picture.width, p.mirror_x};
  const Axis down{p.top, p.height, p.ky, picture.height, p.mirror_y};
  // A stretched tile is copied whole: stretching its bands apart would filter each on its own.
  const bool stretched = p.kx != 1 || p.ky != 1;
  for (size_t i = p.shown_begin; i < p.shown_end; ++i) {
    const int index = shown_tiles_[i];
    const ImageTextures::Tile& tile = picture.tile(index % picture.cols, index / picture.cols);
    if (!tile.texture) continue;  // not ready in time, or wholly transparent
    ++stats_.tiles_drawn;
    SDL_SetTextureColorMod(tile.texture, p.r, p.g, p.b);
    SDL_SetTextureAlphaMod(tile.texture, p.a);
    const ImageTextures::Band whole{0, tile.height,
                                    tile.bands.size() == 1 && tile.bands[0].opaque && tile.bands[0].y0 == 0 &&
                                        tile.bands[0].y1 == tile.height};
    for (const ImageTextures::Band& band : stretched ? std::span(&whole, 1) : std::span(tile.bands)) {
      const SDL_Rect src{0, band.y0, tile.width, band.y1 - band.y0};
      // Opaque rows unturned and unfaded cover their whole box: a plain copy, no blending.
      const bool copy = band.opaque && !turned && p.a == 255;
      SDL_SetTextureBlendMode(tile.texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (turned) {
        const auto [x0, x1] = across.span(tile.x, tile.x + tile.width);
        const auto [y0, y1] = down.span(tile.y + band.y0, tile.y + band.y1);
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        const SDL_FPoint pivot{p.cx - dst.x, p.cy - dst.y};
        // World angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
        SDL_RenderCopyExF(renderer_, tile.texture, &src, &dst, -p.angle, &pivot,
                          static_cast<SDL_RendererFlip>(flip));
        continue;
      }
      const auto [x0, x1] = across.pixels(tile.x, tile.x + tile.width);
      const auto [y0, y1] = down.pixels(tile.y + band.y0, tile.y + band.y1);
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
      if (flip == 0)
        SDL_RenderCopy(renderer_, tile.texture, &src, &dst);  // the fast path of the software renderer
      else
        SDL_RenderCopyEx(renderer_, tile.texture, &src, &dst, 0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    }
  }
}

void SdlRenderer::draw_text(const Item& item) {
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
    SDL_SetTextureAlphaMod(line.texture, channel_byte(alpha));
    if (angle == 0)
      SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
    else
      SDL_RenderCopyExF(renderer_, line.texture, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
  }
}

}  // namespace eng
