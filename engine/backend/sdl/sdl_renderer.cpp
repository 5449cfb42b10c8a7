#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/media/sprite.h"
#include "engine/media/text_label.h"

namespace eng {

namespace {

// Textures not drawn for this many frames are let go; the sweep runs every kSweepEvery frames.
constexpr uint64_t kMaxAge = 300;
constexpr uint64_t kSweepEvery = 60;

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rasterising at every scale a tween passes through would make a new texture each frame; sizes come in
// half-octave steps instead and the texture is stretched by less than a fifth to the exact size.
float raster_scale(float scale) {
  scale = std::clamp(scale, 1.0f / 32.0f, 8.0f);
  return std::exp2(std::round(std::log2(scale) * 2.0f) / 2.0f);
}

AnimPose pose_of(const Object& o) {
  return o.animator() ? o.animator()->pose() : AnimPose{};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log& log, RenderOptions options)
    : renderer_(renderer),
      options_(std::move(options)),
      images_(renderer, log, options_.content_dir),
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
  const Color& bg = options_.background;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), channel(bg.a));
  SDL_RenderClear(renderer_);

  world_items_.clear();
  ui_items_.clear();
  for (const Object* o : world.objects())
    if (!o->parent()) collect(*o, Affine{}, 0, {1, 1, 1}, false);
  std::sort(world_items_.begin(), world_items_.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;  // farther first
    if (a.order != b.order) return a.order < b.order;
    return a.creation < b.creation;
  });
  for (const Item& item : world_items_) draw_item(item);
  for (const Item& item : ui_items_) draw_item(item);

  if (draws_ % kSweepEvery == 0) {
    images_.drop_unused(draws_, kMaxAge);
    texts_.drop_unused(draws_, kMaxAge);
  }
}

void SdlRenderer::draw_item(const Item& item) {
  if (item.object->sprite()) draw_sprite(item);
  if (item.object->text()) draw_text(item);
}

void SdlRenderer::draw_sprite(const Item& item) {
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
  const ImageTextures::Picture picture =
      images_.get(*image, static_cast<int>(std::ceil(std::fabs(image->width) * ppu * bucket)),
                  static_cast<int>(std::ceil(std::fabs(image->height) * ppu * bucket)), draws_);
  SDL_Texture* texture = picture.texture;
  if (!texture) return;

  const Vec3 centre = view_.world_to_pixel(item.matrix.t + pose.offset);
  SDL_FRect dst{centre.x - w * 0.5f, view_.sdl_y(centre.y) - h * 0.5f, w, h};
  const float tw = static_cast<float>(picture.width);
  const float th = static_cast<float>(picture.height);
  if (std::fabs(tw - w) <= 1 && std::fabs(th - h) <= 1) {
    // Within a pixel of its texture: drawn pixel for pixel, which spares the renderer a stretch.
    dst = {std::round(centre.x - tw * 0.5f), std::round(view_.sdl_y(centre.y) - th * 0.5f), tw, th};
  }
  SDL_SetTextureColorMod(texture, channel(sprite.color.r), channel(sprite.color.g), channel(sprite.color.b));
  SDL_SetTextureAlphaMod(texture, channel(alpha));
  // A negative world scale mirrors the picture, as does the sprite's own flip; two mirrors cancel.
  const bool mirror_x = sprite.flip_x != (sx < 0);
  const bool mirror_y = sprite.flip_y != (sy < 0);
  const float angle = item.rotation + pose.rotation_z;
  const bool turned = angle != 0;
  // Opaque art unturned and unfaded covers its whole box: a plain copy, no blending.
  const bool copy = picture.opaque && !turned && alpha >= 1;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!turned && !mirror_x && !mirror_y) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);  // the fast path of the software renderer
    return;
  }
  const int flip = (mirror_x ? SDL_FLIP_HORIZONTAL : 0) | (mirror_y ? SDL_FLIP_VERTICAL : 0);
  // World angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::draw_text(const Item& item) {
  const TextLabel& label = *item.object->text();
  const AnimPose pose = pose_of(*item.object);
  const float alpha = std::clamp(label.color.a * pose.alpha, 0.0f, 1.0f);
  if (label.text.empty() || alpha <= 0) return;

  const float ppu = view_.pixels_per_unit();
  const float scale = std::fabs(item.scale.y * pose.scale);
  const float line_px = label.size * scale * ppu;
  if (line_px < 1) return;
  const int raster_px = static_cast<int>(std::lround(label.size * ppu * raster_scale(scale)));
  const std::vector<std::string> lines = label.lines();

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
    const float w = static_cast<float>(line.width) * k;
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
    SDL_SetTextureAlphaMod(line.texture, channel(alpha));
    if (angle == 0)
      SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
    else
      SDL_RenderCopyExF(renderer_, line.texture, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
  }
}

}  // namespace eng
