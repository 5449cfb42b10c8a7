#include "engine/backend/sdl/image_textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/backend/sdl/svg_document.h"
#include "engine/core/log.h"
#include "engine/media/image.h"

namespace eng {

namespace {

// A run of rows shorter than this between others is blended with them rather than drawn on its own.
constexpr int kMinBand = 8;
// Tiles asked for ahead are rasterised nearest first, in steps of this many pixels from the view.
constexpr float kPriorityStep = 64;
// The rasteriser's anti-aliasing reaches a pixel past a shape's edge; shapes this near a tile are kept.
constexpr float kCullMarginPixels = 2;
// A tile records at most this many opaque (or clear) boxes, each adding at least kMinBoxArea pixels (or an
// eighth of a small tile); its rows are judged in at most kRowGroups groups, so that a round picture costs
// no more than a square one.
constexpr int kMaxBoxes = static_cast<int>(ImageTextures::kTileBoxes);
constexpr long kMinBoxArea = 512;
constexpr size_t kRowGroups = 64;

// Rows [y0, y1) whose pixels [x0, x1) are all opaque, or all clear (x0 == x1: none are).
struct RowSpan {
  int y0, y1, x0, x1;
};

long area(const ImageTextures::Box& b) {
  return static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
}

long overlap(const ImageTextures::Box& a, const ImageTextures::Box& b) {
  const int w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return w > 0 && h > 0 ? static_cast<long>(w) * h : 0;
}

// A few large boxes from each row's longest run of opaque (or clear) pixels: each box is the one that adds
// the most pixels the boxes before it do not hold. Groups of rows are narrowed to what all of their rows
// hold, which only ever leaves pixels out.
std::vector<ImageTextures::Box> boxes_of(std::vector<RowSpan> rows, long min_area) {
  if (rows.size() > kRowGroups) {
    const size_t per = (rows.size() + kRowGroups - 1) / kRowGroups;
    std::vector<RowSpan> grouped;
    for (size_t i = 0; i < rows.size(); i += per) {
      RowSpan g = rows[i];
      for (size_t j = i + 1; j < std::min(rows.size(), i + per); ++j) {
        g.y1 = rows[j].y1;
        g.x0 = std::max(g.x0, rows[j].x0);
        g.x1 = std::min(g.x1, rows[j].x1);
      }
      if (g.x1 < g.x0) g.x1 = g.x0;
      grouped.push_back(g);
    }
    rows = std::move(grouped);
  }
  std::vector<ImageTextures::Box> boxes;
  for (int k = 0; k < kMaxBoxes; ++k) {
    ImageTextures::Box best;
    long best_gain = min_area - 1;
    for (size_t i = 0; i < rows.size(); ++i) {
      int x0 = rows[i].x0, x1 = rows[i].x1;
      for (size_t j = i; j < rows.size() && x0 < x1; ++j) {
        x0 = std::max(x0, rows[j].x0);
        x1 = std::min(x1, rows[j].x1);
        if (x1 <= x0) break;
        const ImageTextures::Box b{x0, rows[i].y0, x1, rows[j].y1};
        long gain = area(b);
        for (const ImageTextures::Box& held : boxes) gain -= overlap(b, held);
        if (gain > best_gain) {
          best = b;
          best_gain = gain;
        }
      }
    }
    if (best_gain < min_area) break;
    boxes.push_back(best);
  }
  return boxes;
}

}  // namespace

struct ImageTextures::Picture::Source {
  std::string file;
  std::string bytes;                      // all but a croppable SVG, which keeps them in its document
  std::unique_ptr<SvgDocument> document;  // a croppable SVG
};

ImageTextures::ImageTextures(SDL_Renderer* renderer, Log& log, std::filesystem::path content_dir,
                             Settings settings)
    : renderer_(renderer),
      log_(log),
      content_dir_(std::move(content_dir)),
      settings_(settings),
      rasteriser_format_(SDL_AllocFormat(SDL_PIXELFORMAT_ABGR8888)),
      texture_format_(SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888)),
      pool_(std::max(0, settings.workers)) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
    max_texture_side_ = std::min(info.max_texture_width, info.max_texture_height);
}

ImageTextures::~ImageTextures() {
  for (auto& [key, picture] : pictures_)
    for (Tile& tile : picture->tiles)
      if (tile.texture) SDL_DestroyTexture(tile.texture);
  // The workers stop before what they hand over is freed.
  pool_.stop();
  for (Finished& done : finished_)
    if (done.surface) SDL_FreeSurface(done.surface);
  SDL_FreeFormat(rasteriser_format_);
  SDL_FreeFormat(texture_format_);
}

std::shared_ptr<ImageTextures::Picture::Source> ImageTextures::source(const std::string& file) {
  auto it = sources_.find(file);
  if (it != sources_.end()) return it->second;
  std::ifstream in(content_dir_ / file, std::ios::binary);
  if (!in) return nullptr;
  auto source = std::make_shared<Picture::Source>();
  source->file = file;
  source->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (std::filesystem::path(file).extension() == ".svg") {
    auto document = std::make_unique<SvgDocument>(std::move(source->bytes));
    if (document->croppable())
      source->document = std::move(document);
    else
      source->bytes = document->text();
  }
  sources_.emplace(file, source);
  return source;
}

void ImageTextures::begin(uint64_t now) {
  now_ = now;
  urgent_pending_ = 0;
}

std::string ImageTextures::key_of(const Image& image, int width, int height) {
  std::string key = image.file;
  key += '@';
  key += std::to_string(std::clamp(width, 1, kMaxSide));
  key += 'x';
  key += std::to_string(std::clamp(height, 1, kMaxSide));
  return key;
}

ImageTextures::Picture* ImageTextures::held(const Image& image, int width, int height) {
  if (image.file.empty() || failed_.count(image.file)) return nullptr;
  auto it = pictures_.find(key_of(image, width, height));
  if (it == pictures_.end()) return nullptr;
  it->second->last_used = now_;
  return it->second.get();
}

ImageTextures::Picture* ImageTextures::picture(const Image& image, int width, int height) {
  if (image.file.empty() || failed_.count(image.file)) return nullptr;
  width = std::clamp(width, 1, kMaxSide);
  height = std::clamp(height, 1, kMaxSide);
  std::string key = key_of(image, width, height);
  auto it = pictures_.find(key);
  if (it != pictures_.end()) {
    it->second->last_used = now_;
    return it->second.get();
  }

  std::shared_ptr<Picture::Source> src = source(image.file);
  if (!src) {
    fail(image.file, "file not found");
    return nullptr;
  }
  auto picture = std::make_unique<Picture>();
  picture->key = key;
  picture->source = src;
  picture->last_used = now_;
  if (src->document) {
    // Sized as the rasteriser sizes a whole picture: the root fitted into width x height.
    const float root_w = src->document->width(), root_h = src->document->height();
    float scale = std::min(static_cast<float>(width) / root_w, static_cast<float>(height) / root_h);
    // A whole number of pixels across: a last column only partly covered would be half clear, and two
    // pictures side by side (the pieces of a landscape layer) would meet with a faint line between them.
    if (const float across = std::round(root_w * scale); across >= 1) scale = across / root_w;
    picture->scale = scale;
    picture->width = std::max(1, static_cast<int>(std::lround(root_w * scale)));
    picture->height = std::max(1, static_cast<int>(std::ceil(root_h * scale)));
    const int side = settings_.tile > 0
                         ? std::min(settings_.tile, max_texture_side_)
                         : std::min(std::max(picture->width, picture->height), max_texture_side_);
    picture->cols = (picture->width + side - 1) / side;
    picture->rows = (picture->height + side - 1) / side;
    for (int r = 0; r < picture->rows; ++r)
      for (int c = 0; c < picture->cols; ++c) {
        Tile tile;
        tile.x = c * side;
        tile.y = r * side;
        tile.width = std::min(side, picture->width - tile.x);
        tile.height = std::min(side, picture->height - tile.y);
        picture->tiles.push_back(tile);
      }
  } else {
    // Another kind of file, or an SVG that cannot be cut: drawn whole, at once, by this thread.
    // An empty file gives no stream at all: it is a picture that cannot be read, drawn as nothing.
    SDL_RWops* rw = SDL_RWFromConstMem(src->bytes.data(), static_cast<int>(src->bytes.size()));
    if (!rw) {
      fail(image.file, src->bytes.empty() ? "empty file" : SDL_GetError());
      return nullptr;
    }
    const bool svg = std::filesystem::path(image.file).extension() == ".svg";
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface || surface->w > max_texture_side_ || surface->h > max_texture_side_) {
      fail(image.file, surface ? "too big for a texture" : SDL_GetError());
      if (surface) SDL_FreeSurface(surface);
      return nullptr;
    }
    Tile tile;
    tile.width = picture->width = surface->w;
    tile.height = picture->height = surface->h;
    picture->cols = picture->rows = 1;
    tile.ticket = ++tickets_;
    picture->tiles.push_back(tile);
    Finished done;
    done.key = key;
    done.ticket = tile.ticket;
    cut(surface, surface->w, surface->h, {}, done);
    Picture* p = pictures_.emplace(key, std::move(picture)).first->second.get();
    finish_tile(done);
    return failed_.count(image.file) ? nullptr : p;
  }
  return pictures_.emplace(std::move(key), std::move(picture)).first->second.get();
}

// A pixel wholly inside a plain opaque rectangle comes out wholly opaque. Each row of the tile keeps the
// longest run of pixels that such rectangles hold (each pixel held by one of them wholly: where two meet
// within a pixel, both edges blend), and a few large boxes are made of the rows as of rasterised pixels.
// Across, coverage is summed exactly, and an edge a hair short of a pixel's side leaves it less than
// opaque. Down, the rasteriser samples a few rows per pixel, none near its sides: an edge a hair inside a
// pixel's top or bottom (the picture's scale in floats puts an edge on a pixel boundary a little off it)
// still holds it. The pixels are checked all the same.
constexpr double kRowSlack = 1.0 / 16;

void ImageTextures::predict(const Picture& picture, Tile& tile) {
  tile.sure_known = true;
  if (!picture.source->document) return;
  const std::vector<SvgDocument::Box>& rectangles = picture.source->document->opaque_rectangles();
  struct Held {
    double y0, y1;  // tile pixels
    int x0, x1;     // the whole columns held
  };
  std::vector<Held> near;
  const double s = picture.scale, w = tile.width, h = tile.height;
  auto column = [&](double x) { return static_cast<int>(std::clamp(x, 0.0, w)); };
  for (const SvgDocument::Box& r : rectangles) {
    const Held held{r.y0 * s - tile.y - kRowSlack, r.y1 * s - tile.y + kRowSlack,
                    column(std::ceil(r.x0 * s - tile.x)), column(std::floor(r.x1 * s - tile.x))};
    if (held.x1 > held.x0 && held.y1 >= held.y0 + 1 && held.y1 > 0 && held.y0 < h) near.push_back(held);
  }
  if (near.empty()) return;
  std::vector<RowSpan> rows;
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < tile.height; ++y) {
    runs.clear();
    for (const Held& held : near)
      if (held.y0 <= y && held.y1 >= y + 1) runs.emplace_back(held.x0, held.x1);
    RowSpan row{y, y + 1, 0, 0};
    std::sort(runs.begin(), runs.end());
    for (size_t k = 0; k < runs.size();) {
      auto [x0, x1] = runs[k];
      for (++k; k < runs.size() && runs[k].first <= x1; ++k) x1 = std::max(x1, runs[k].second);
      if (x1 - x0 > row.x1 - row.x0) row.x0 = x0, row.x1 = x1;
    }
    if (!rows.empty() && rows.back().x0 == row.x0 && rows.back().x1 == row.x1)
      rows.back().y1 = y + 1;
    else
      rows.push_back(row);
  }
  tile.sure =
      boxes_of(std::move(rows), std::min(kMinBoxArea, static_cast<long>(tile.width) * tile.height / 8));
}

const ImageTextures::Boxes& ImageTextures::sure_opaque(Picture& picture, int col, int row) {
  Tile& tile = picture.tiles[static_cast<size_t>(row * picture.cols + col)];
  if (!tile.sure_known) predict(picture, tile);
  return tile.sure;
}

void ImageTextures::hold(Picture& picture, int col, int row) {
  Tile& tile = picture.tiles[static_cast<size_t>(row * picture.cols + col)];
  picture.last_used = now_;
  if (tile.ready || tile.ticket) tile.last_wanted = now_;
}

void ImageTextures::want(Picture& picture, int col, int row, bool urgent, float distance) {
  const size_t index = static_cast<size_t>(row * picture.cols + col);
  Tile& tile = picture.tiles[index];
  tile.last_wanted = now_;
  picture.last_used = now_;
  if (tile.ready || tile.failed) return;
  const int priority = urgent ? 0 : 1 + static_cast<int>(std::max(0.0f, distance) / kPriorityStep);
  if (urgent && tile.urgent_in != now_) {
    tile.urgent_in = now_;
    ++urgent_pending_;
  }
  if (tile.ticket) {
    if (priority < tile.priority && pool_.set_priority(tile.job, priority)) tile.priority = priority;
    return;
  }
  if (!tile.sure_known) predict(picture, tile);  // the rasterised pixels are checked against it
  tile.ticket = ++tickets_;
  tile.priority = priority;
  tile.job = pool_.submit(
      [this, source = picture.source, key = picture.key, index, ticket = tile.ticket, scale = picture.scale,
       place = tile] {
        Finished done;
        done.key = key;
        done.index = index;
        done.ticket = ticket;
        rasterise(*source, scale, place, done);
        std::lock_guard lock(finished_mutex_);
        finished_.push_back(std::move(done));
      },
      priority);
}

void ImageTextures::rasterise(const Picture::Source& source, float scale, const Tile& tile, Finished& out) {
  const float x0 = static_cast<float>(tile.x) / scale, y0 = static_cast<float>(tile.y) / scale;
  const float x1 = static_cast<float>(tile.x + tile.width) / scale;
  const float y1 = static_cast<float>(tile.y + tile.height) / scale;
  SDL_Surface* surface = nullptr;
  if (const std::optional<uint32_t> colour =
          source.document->solid_colour(x0, y0, x1, y1, kCullMarginPixels / scale)) {
    // One opaque colour all over: what the rasteriser would give, without it.
    surface = SDL_CreateRGBSurfaceWithFormat(0, tile.width, tile.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) SDL_FillRect(surface, nullptr, *colour);
  } else {
    const std::string text = source.document->region(x0, y0, x1, y1, kCullMarginPixels / scale);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    surface = IMG_LoadSizedSVG_RW(rw, tile.width, tile.height);
    SDL_RWclose(rw);
  }
  if (!surface) {
    out.error = SDL_GetError();
    if (out.error.empty()) out.error = "cannot rasterise";
    return;
  }
  // Float rounding may give the part a pixel more than asked; never less.
  if (surface->w < tile.width || surface->h < tile.height) {
    out.error = "rasterised " + std::to_string(surface->w) + "x" + std::to_string(surface->h) + " for a " +
                std::to_string(tile.width) + "x" + std::to_string(tile.height) + " tile";
    SDL_FreeSurface(surface);
    return;
  }
  cut(surface, tile.width, tile.height, tile.sure, out);
}

// Brings the top-left width x height of the surface into the renderer's format and finds its bands, the
// rows to draw: wholly transparent rows are skipped, runs of opaque rows copied without blending. Also
// finds a few boxes of wholly opaque pixels, which hide what is drawn under them, and of clear ones.
void ImageTextures::cut(SDL_Surface* surface, int width, int height, const Boxes& sure, Finished& out) {
  if (surface->format->format == SDL_PIXELFORMAT_ABGR8888) {
    // The rasteriser's RGBA bytes: swapping red and blue in place gives the software renderer's ARGB.
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < width; ++x) {
        const Uint32 p = row[x];
        row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
      }
    }
  } else if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
    if (!surface) {
      out.error = SDL_GetError();
      return;
    }
  }

  for (const Box& b : sure)
    for (int y = std::max(0, b.y0); y < std::min(height, b.y1) && !out.sure_missed; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = std::max(0, b.x0); x < std::min(width, b.x1); ++x)
        if ((row[x] >> 24) != 0xFF) {
          out.sure_missed = true;
          break;
        }
    }

  enum Kind { kClear, kOpaque, kMixed };
  struct Run {
    Kind kind;
    int y0, y1;
  };
  std::vector<Run> runs;
  std::vector<RowSpan> opaque_rows, clear_rows;
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    Uint32 all = 0xFFFFFFFFu, any = 0;
    for (int x = 0; x < width; ++x) {
      all &= row[x];
      any |= row[x];
    }
    const Kind kind = (any >> 24) == 0 ? kClear : (all >> 24) == 0xFF ? kOpaque : kMixed;
    if (!runs.empty() && runs.back().kind == kind)
      runs.back().y1 = y + 1;
    else
      runs.push_back({kind, y, y + 1});
    // The row's longest runs of wholly opaque and of clear pixels.
    RowSpan opaque{y, y + 1, 0, kind == kOpaque ? width : 0}, clear{y, y + 1, 0, kind == kClear ? width : 0};
    if (kind == kMixed) {
      auto longest = [&](RowSpan& span, auto in_run) {
        for (int x = 0, start = -1; x <= width; ++x) {
          if (x < width && in_run(row[x] >> 24)) {
            if (start < 0) start = x;
          } else if (start >= 0) {
            if (x - start > span.x1 - span.x0) {
              span.x0 = start;
              span.x1 = x;
            }
            start = -1;
          }
        }
      };
      longest(opaque, [](Uint32 alpha) { return alpha == 0xFF; });
      longest(clear, [](Uint32 alpha) { return alpha == 0; });
    }
    for (auto [spans, span] : {std::pair{&opaque_rows, opaque}, std::pair{&clear_rows, clear}}) {
      if (!spans->empty() && spans->back().x0 == span.x0 && spans->back().x1 == span.x1)
        spans->back().y1 = y + 1;
      else
        spans->push_back(span);
    }
  }
  // Short runs inside are blended with their neighbours (always correct, and fewer copies); then runs of
  // one kind are joined.
  std::vector<Run> joined;
  for (size_t i = 0; i < runs.size(); ++i) {
    Run run = runs[i];
    const bool edge = (i == 0 || i + 1 == runs.size()) && run.kind == kClear;
    if (!edge && run.y1 - run.y0 < kMinBand) run.kind = kMixed;
    if (!joined.empty() && joined.back().kind == run.kind)
      joined.back().y1 = run.y1;
    else
      joined.push_back(run);
  }
  out.bands.clear();
  for (const Run& run : joined)
    if (run.kind != kClear) out.bands.push_back({run.y0, run.y1, run.kind == kOpaque});
  if (out.bands.empty()) {
    SDL_FreeSurface(surface);  // nothing to show: no texture
    return;
  }
  const long min_area = std::min(kMinBoxArea, static_cast<long>(width) * height / 8);
  out.opaque = boxes_of(std::move(opaque_rows), min_area);
  out.clear = boxes_of(std::move(clear_rows), min_area);
  out.surface = surface;
}

void ImageTextures::collect() {
  std::vector<Finished> done;
  {
    std::lock_guard lock(finished_mutex_);
    done.swap(finished_);
  }
  for (Finished& d : done) finish_tile(d);
}

void ImageTextures::finish_tile(Finished& done) {
  auto it = pictures_.find(done.key);
  Tile* tile = nullptr;
  if (it != pictures_.end() && done.index < it->second->tiles.size() &&
      it->second->tiles[done.index].ticket == done.ticket)
    tile = &it->second->tiles[done.index];
  if (!tile) {  // let go while it was being drawn
    if (done.surface) SDL_FreeSurface(done.surface);
    return;
  }
  tile->job = 0;
  tile->ticket = 0;
  ++rasterised_;
  if (done.sure_missed) {
    tile->sure.clear();
    ++sure_misses_;
  }
  if (tile->urgent_in == now_ && urgent_pending_ > 0) --urgent_pending_;
  if (!done.error.empty()) {
    tile->failed = true;
    fail(it->second->source->file, done.error);
    return;
  }
  tile->ready = true;
  if (!done.surface) return;  // wholly transparent
  const int rows = tile->height;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tile->width, rows);
  if (texture && SDL_UpdateTexture(texture, nullptr, done.surface->pixels, done.surface->pitch) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  SDL_FreeSurface(done.surface);
  done.surface = nullptr;
  if (!texture) {
    tile->ready = false;
    tile->failed = true;
    fail(it->second->source->file, SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  tile->texture = texture;
  tile->bands = std::move(done.bands);
  tile->opaque = std::move(done.opaque);
  tile->clear = std::move(done.clear);
  ++textures_;
  texture_pixels_ += static_cast<size_t>(tile->width) * static_cast<size_t>(rows);
}

void ImageTextures::finish(std::optional<JobPool::Clock::time_point> deadline) {
  pool_.help_until(
      [this] {
        collect();
        return urgent_pending_ == 0;
      },
      0, deadline);
}

void ImageTextures::finish_all() {
  // A finished job has handed over its tile before the pool counts it done.
  pool_.help_until(
      [this] {
        if (!pool_.idle()) return false;
        collect();
        return true;
      },
      INT_MAX, std::nullopt);
}

void ImageTextures::release(Tile& tile) {
  if (tile.texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(tile.texture, nullptr, nullptr, &w, &h);
    SDL_DestroyTexture(tile.texture);
    --textures_;
    texture_pixels_ -= static_cast<size_t>(w) * static_cast<size_t>(h);
  }
  if (tile.ticket) pool_.cancel(tile.job);  // a running one finishes and is thrown away
  tile.texture = nullptr;
  tile.ready = false;
  tile.bands.clear();
  tile.opaque.clear();
  tile.clear.clear();
  tile.job = tile.ticket = 0;
}

void ImageTextures::drop_unused(uint64_t max_age, uint64_t tile_age) {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    Picture& picture = *it->second;
    if (!picture.source->document) {
      // Drawn whole at once: kept or let go as one.
      if (now_ - picture.last_used > max_age) {
        release(picture.tiles[0]);
        it = pictures_.erase(it);
      } else {
        ++it;
      }
      continue;
    }
    const uint64_t age = picture.tiles.size() > 1 ? tile_age : max_age;
    bool held = false;
    for (Tile& tile : picture.tiles) {
      if ((tile.ready || tile.ticket) && now_ - tile.last_wanted > age) release(tile);
      held = held || tile.ready || tile.ticket;
    }
    if (!held && now_ - picture.last_used > max_age)
      it = pictures_.erase(it);
    else
      ++it;
  }
  for (auto it = sources_.begin(); it != sources_.end();)
    it = it->second.use_count() == 1 ? sources_.erase(it) : std::next(it);
}

void ImageTextures::fail(const std::string& file, const std::string& why) {
  if (!failed_.insert(file).second) return;
  sources_.erase(file);
  for (auto& [key, picture] : pictures_)
    if (picture->source && picture->source->file == file) picture->failed = true;
  log_.warning("image: cannot draw " + (content_dir_ / file).string() + ": " + why);
}

}  // namespace eng
