#pragma once

#include <cstddef>
#include <vector>

#include "engine/backend/sdl/cover.h"
#include "engine/backend/sdl/image_textures.h"
#include "engine/backend/sdl/picture_axis.h"

namespace eng {

// Which tiles a frame asks ImageTextures for. From the top picture down, a tile wholly under opaque pixels
// drawn above it is not rasterised (one held already is kept, for when it shows again); the others it shows
// are asked for now, and those near the view for later unless they lie under such pixels too. What hides is
// known from the tiles rasterised and, for those not yet, from what their picture paints opaque
// (ImageTextures::sure_opaque): the first frame need not wait for what it will not show. Only copies that
// leave such pixels exactly the picture's own count, as SdlRenderer draws them: unturned, unmirrored,
// unfaded, and stretched only when the whole tile is opaque. Should a tile relied on not be ready when the
// frame is drawn, or come out less opaque than its picture said, what it was to hide is asked for then
// (recheck), so a frame that waits for its pictures is complete.
class TileRequests {
 public:
  using Box = Cover::Box;  // screen pixels

  // A picture as the frame places it.
  struct Placed {
    ImageTextures::Picture* picture = nullptr;
    PictureAxis across{}, down{};
    bool turned = false;
    Box turned_box{};    // every pixel a turned picture may touch
    bool hides = false;  // unturned, unmirrored and unfaded on a software renderer
  };

  // Forgets the last frame's pictures. The view is width x height pixels; a blended copy of an opaque pixel
  // gives exactly that pixel when blend_keeps_opaque.
  void begin(int width, int height, bool blend_keeps_opaque);
  // In drawing order: a picture, then the tiles of it the frame shows and those near the view (indices into
  // its tiles; `box`: where the tile may be soon, `distance`: how far from the view).
  void add(const Placed& placed);
  void show(int tile);
  void ahead(int tile, float distance, const Box& box);

  // Asks for what shows, from the top down.
  void ask(ImageTextures& images);
  // After the wait: true when some tile relied on to hide others was not ready or came out less opaque than
  // said, and what it hid has been asked for now (wait again).
  bool recheck(ImageTextures& images);

  size_t covered() const { return covered_; }  // shown tiles not asked for: hidden wholly

 private:
  struct Entry {
    Placed placed;
    size_t shown_begin = 0, shown_end = 0;  // in shown_
    size_t ahead_begin = 0, ahead_end = 0;  // in ahead_
  };
  struct Ahead {
    int tile;
    float distance;
    Box box;
  };
  struct Later {
    ImageTextures::Picture* picture;
    int tile;
    float distance;
  };
  struct Relied {
    const ImageTextures::Picture* picture;
    int tile;
  };
  // From the top down; only rasterised tiles hide when ready_only.
  void walk(ImageTextures& images, bool ready_only);
  void add_opaque(const Placed& placed, int index, ImageTextures& images, bool ready_only);

  int width_ = 0, height_ = 0;
  bool blend_keeps_opaque_ = false;
  std::vector<Entry> entries_;
  std::vector<int> shown_;
  std::vector<Ahead> ahead_;
  std::vector<Relied> relied_;  // tiles not rasterised whose picture's word hid others
  std::vector<Later> later_;    // tiles near the view to ask for once the shown ones are
  Cover cover_;
  size_t covered_ = 0;
};

}  // namespace eng
