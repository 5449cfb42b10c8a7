#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/backend/sdl/job_pool.h"

struct SDL_PixelFormat;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Log;
class SvgDocument;
struct Image;

// The textures of the content's images, rasterised from their SVG files at the pixel size they are shown at.
// A picture is cut into square tiles that are rasterised on worker threads, each from only the shapes that
// touch it, and made into textures on the drawing thread; a tile that is wholly transparent gets no texture.
// The drawer asks for the tiles it shows now (urgent) and for those it will soon show (ahead), then waits
// for the urgent ones. Tiles not asked for a while are let go. A file that cannot be read or drawn is
// reported once and then drawn as nothing.
class ImageTextures {
 public:
  struct Settings {
    int tile = 256;  // tile side in pixels; 0: every picture is one tile
    int workers = JobPool::default_workers();
  };
  ImageTextures(SDL_Renderer* renderer, Log& log, std::filesystem::path content_dir, Settings settings);
  ~ImageTextures();
  ImageTextures(const ImageTextures&) = delete;
  ImageTextures& operator=(const ImageTextures&) = delete;

  // Rows [y0, y1) of a tile (tile pixels) that are drawn; opaque ones let nothing through.
  struct Band {
    int y0 = 0, y1 = 0;
    bool opaque = false;
  };
  // Tile pixels [x0, x1) x [y0, y1).
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // A tile's few boxes of one kind, kept in the tile itself: a frame reads those of every tile it shows.
  static constexpr size_t kTileBoxes = 3;
  struct Boxes {
    Box box[kTileBoxes];
    size_t n = 0;
    const Box* begin() const { return box; }
    const Box* end() const { return box + n; }
    size_t size() const { return n; }
    bool empty() const { return n == 0; }
    void clear() { n = 0; }
    Boxes& operator=(const std::vector<Box>& boxes) {  // the first kTileBoxes
      n = std::min(boxes.size(), kTileBoxes);
      std::copy(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(n), box);
      return *this;
    }
  };
  struct Tile {
    int x = 0, y = 0, width = 0, height = 0;  // its place in the picture, in pixels
    bool ready = false;                       // rasterised (an empty tile is ready with no texture)
    SDL_Texture* texture = nullptr;           // the whole tile; null when wholly transparent
    std::vector<Band> bands;
    // A few large boxes of wholly opaque pixels (whatever lies under them does not show) and of wholly
    // clear ones (drawing them changes nothing); not every such pixel.
    Boxes opaque, clear;
    // Boxes that are wholly opaque once rasterised, known from the picture before it is (see sure_opaque).
    Boxes sure;

   private:
    friend class ImageTextures;
    bool failed = false;
    bool sure_known = false;
    uint64_t job = 0;     // the pool's id, while queued or running
    uint64_t ticket = 0;  // which request a finished rasterisation answers
    int priority = 0;
    uint64_t last_wanted = 0;
    uint64_t urgent_in = 0;  // the draw that last needed it now
  };
  struct Picture {
    int width = 0, height = 0;  // pixels
    int cols = 0, rows = 0;
    const Tile& tile(int col, int row) const { return tiles[static_cast<size_t>(row * cols + col)]; }

   private:
    friend class ImageTextures;
    struct Source;
    std::string key;
    std::shared_ptr<Source> source;
    float scale = 1;  // pixels per root pixel of the SVG
    std::vector<Tile> tiles;
    uint64_t last_used = 0;
    bool failed = false;  // its file could not be drawn
  };

  // Starts draw number `now`: the urgent list of the previous draw is forgotten.
  void begin(uint64_t now);
  // The picture of `image` fitted into width x height pixels (its own aspect kept), or null when it cannot
  // be drawn.
  Picture* picture(const Image& image, int width, int height);
  // The same picture if it is held already, else null (none is made).
  Picture* held(const Image& image, int width, int height);
  // A picture handed out in the last draw, for the same image and size again, without looking it up (it
  // is held still); null when its file has failed since.
  Picture* again(Picture& picture) {
    if (picture.failed) return nullptr;
    picture.last_used = now_;
    return &picture;
  }
  // Asks for a tile: urgent when this draw shows it, else ahead with `distance` (pixels) from the view.
  void want(Picture& picture, int col, int row, bool urgent, float distance = 0);
  // Keeps a tile this draw would show but for what hides it: held if rasterised or on its way, else not
  // asked for.
  void hold(Picture& picture, int col, int row);
  // The tile's boxes that its picture paints wholly opaque (its plain opaque rectangles), before it is
  // rasterised. The pixels are checked when they come: a tile found less opaque than said is counted in
  // sure_misses() and keeps no sure boxes.
  const Boxes& sure_opaque(Picture& picture, int col, int row);
  // Waits (helping the workers) until every urgent tile is ready or the deadline passes, and turns every
  // finished tile into a texture. Without a deadline it waits as long as it takes.
  void finish(std::optional<JobPool::Clock::time_point> deadline);
  // Waits until every tile asked for, ahead ones too, is ready.
  void finish_all();
  // Lets go the tiles not wanted in the last max_age draws; those of big pictures (more than one tile)
  // go after tile_age draws already.
  void drop_unused(uint64_t max_age, uint64_t tile_age);

  size_t urgent_pending() const { return urgent_pending_; }  // urgent tiles not ready yet
  size_t size() const { return textures_; }                  // textures held
  size_t pixels() const { return texture_pixels_; }          // their pixels
  size_t rasterised() const { return rasterised_; }          // tiles rasterised so far
  size_t sure_misses() const { return sure_misses_; }

 private:
  struct Finished {
    std::string key;
    size_t index = 0;
    uint64_t ticket = 0;
    SDL_Surface* surface = nullptr;  // null when the tile could not be drawn
    std::string error;
    std::vector<Band> bands;
    std::vector<Box> opaque, clear;
    bool sure_missed = false;  // some pixel of a sure box is not wholly opaque
  };
  static std::string key_of(const Image& image, int width, int height);
  std::shared_ptr<Picture::Source> source(const std::string& file);
  void predict(const Picture& picture, Tile& tile);
  void whole(Picture& picture, SDL_Surface* surface);
  void collect();
  void finish_tile(Finished& done);
  void release(Tile& tile);
  void fail(const std::string& file, const std::string& why);
  static void rasterise(const Picture::Source& source, float scale, const Tile& tile, Finished& out);
  static void cut(SDL_Surface* surface, int width, int height, const Boxes& sure, Finished& out);

  SDL_Renderer* renderer_;
  Log& log_;
  std::filesystem::path content_dir_;
  Settings settings_;
  static constexpr int kMaxSide = 8192;  // a picture's side at most, however it is cut
  int max_texture_side_ = 8192;
  uint64_t now_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Picture>> pictures_;  // key: file and pixel size
  std::unordered_map<std::string, std::shared_ptr<Picture::Source>> sources_;
  std::unordered_set<std::string> failed_;
  size_t urgent_pending_ = 0;
  uint64_t tickets_ = 0;
  size_t textures_ = 0, texture_pixels_ = 0, rasterised_ = 0, sure_misses_ = 0;

  // The pixel formats the workers' surfaces use, held for as long as they run: SDL shares one format object
  // among all surfaces of a format, and holding it keeps it from being freed and made anew between threads.
  SDL_PixelFormat* rasteriser_format_;
  SDL_PixelFormat* texture_format_;
  std::mutex finished_mutex_;
  std::vector<Finished> finished_;
  JobPool pool_;  // last: its workers stop before the rest goes
};

}  // namespace eng
