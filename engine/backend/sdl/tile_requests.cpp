#include "engine/backend/sdl/tile_requests.h"

#include <algorithm>

namespace eng {

namespace {

using Box = TileRequests::Box;

const ImageTextures::Tile& tile_of(const ImageTextures::Picture& picture, int index) {
  return picture.tile(index % picture.cols, index / picture.cols);
}

// The whole pixels of a tile on screen, as the copies of it land unturned (see SdlRenderer::plan_picture).
Box pixels_of(const TileRequests::Placed& placed, const ImageTextures::Tile& tile) {
  const auto [x0, x1] = placed.across.pixels(tile.x, tile.x + tile.width);
  const auto [y0, y1] = placed.down.pixels(tile.y, tile.y + tile.height);
  return {x0, y0, x1, y1};
}

bool whole(const ImageTextures::Box& b, const ImageTextures::Tile& tile) {
  return b.x0 <= 0 && b.y0 <= 0 && b.x1 >= tile.width && b.y1 >= tile.height;
}

}  // namespace

void TileRequests::begin(int width, int height, bool blend_keeps_opaque) {
  width_ = width;
  height_ = height;
  blend_keeps_opaque_ = blend_keeps_opaque;
  entries_.clear();
  shown_.clear();
  ahead_.clear();
  relied_.clear();
  covered_ = 0;
}

void TileRequests::add(const Placed& placed) {
  Entry e;
  e.placed = placed;
  e.shown_begin = e.shown_end = shown_.size();
  e.ahead_begin = e.ahead_end = ahead_.size();
  entries_.push_back(e);
}

void TileRequests::show(int tile) {
  shown_.push_back(tile);
  entries_.back().shown_end = shown_.size();
}

void TileRequests::ahead(int tile, float distance, const Box& box) {
  ahead_.push_back({tile, distance, box});
  entries_.back().ahead_end = ahead_.size();
}

void TileRequests::ask(ImageTextures& images) {
  walk(images, false);
}

bool TileRequests::recheck(ImageTextures& images) {
  const bool kept = std::all_of(relied_.begin(), relied_.end(), [](const Relied& r) {
    const ImageTextures::Tile& tile = tile_of(*r.picture, r.tile);
    return tile.ready && tile.texture && !tile.sure.empty();
  });
  if (kept) return false;
  walk(images, true);
  return true;
}

void TileRequests::walk(ImageTextures& images, bool ready_only) {
  cover_.reset(width_, height_);
  covered_ = 0;
  relied_.clear();
  const Box view{0, 0, width_, height_};
  auto hidden = [&](const Box& box) { return cover_.hides(box); };
  for (size_t e = entries_.size(); e-- > 0;) {
    const Entry& entry = entries_[e];
    const Placed& placed = entry.placed;
    ImageTextures::Picture& picture = *placed.picture;
    for (size_t i = entry.ahead_begin; i < entry.ahead_end; ++i) {
      const Ahead& a = ahead_[i];
      // A tile rasterised already is kept either way: whether it is hidden changes nothing.
      if (tile_of(picture, a.tile).ready || hidden(a.box))
        images.hold(picture, a.tile % picture.cols, a.tile / picture.cols);
      else
        later_.push_back({&picture, a.tile, a.distance});
    }
    // A picture's tiles do not overlap one another: only what is drawn above hides them.
    for (size_t i = entry.shown_end; i-- > entry.shown_begin;) {
      const int index = shown_[i];
      const ImageTextures::Tile& tile = tile_of(picture, index);
      Box box = placed.turned_box;
      if (!placed.turned) {
        box = pixels_of(placed, tile);
        // A mirrored copy may reach a pixel past its box.
        if (placed.across.mirror || placed.down.mirror)
          box = {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
      }
      if (hidden(common(box, view))) {
        images.hold(picture, index % picture.cols, index / picture.cols);
        ++covered_;
        continue;
      }
      images.want(picture, index % picture.cols, index / picture.cols, true);
      if (placed.hides) add_opaque(placed, index, images, ready_only);
    }
  }
  // What is wanted for later goes in after everything the frame shows: an idle worker takes whatever is
  // asked for first, and the frame would wait for it.
  for (const Later& l : later_)
    images.want(*l.picture, l.tile % l.picture->cols, l.tile / l.picture->cols, false, l.distance);
  later_.clear();
}

void TileRequests::add_opaque(const Placed& placed, int index, ImageTextures& images, bool ready_only) {
  ImageTextures::Picture& picture = *placed.picture;
  const ImageTextures::Tile& tile = tile_of(picture, index);
  const Box dst = pixels_of(placed, tile);
  const bool stretched = placed.across.k != 1 || placed.down.k != 1;
  // Pixel for pixel, tile pixel (x, y) lands at dst's corner + (x, y); the copy may stop short of the
  // tile's last column or row.
  auto put = [&](const ImageTextures::Box& b) {
    cover_.add(common({dst.x0 + b.x0, dst.y0 + b.y0, dst.x0 + b.x1, dst.y0 + b.y1}, dst));
  };
  if (tile.ready) {
    if (!tile.texture) return;  // wholly clear
    // A tile of one opaque band is copied without blending, stretched or not.
    if (tile.bands.size() == 1 && tile.bands[0].opaque && tile.bands[0].y0 == 0 &&
        tile.bands[0].y1 == tile.height) {
      cover_.add(dst);
      return;
    }
    if (stretched) return;
    for (const ImageTextures::Band& band : tile.bands)
      if (band.opaque) put({0, band.y0, tile.width, band.y1});
    if (!blend_keeps_opaque_) return;
    for (const ImageTextures::Box& b : tile.opaque) put(b);
    for (const ImageTextures::Box& b : tile.sure) put(b);
    return;
  }
  if (ready_only) return;
  const ImageTextures::Boxes& sure = images.sure_opaque(picture, index % picture.cols, index / picture.cols);
  if (sure.empty()) return;
  if (std::any_of(sure.begin(), sure.end(), [&](const ImageTextures::Box& b) { return whole(b, tile); })) {
    cover_.add(dst);  // it will be one opaque band
  } else {
    if (stretched || !blend_keeps_opaque_) return;
    for (const ImageTextures::Box& b : sure) put(b);
  }
  relied_.push_back({&picture, index});
}

}  // namespace eng
