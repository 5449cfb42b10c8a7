#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// The opaque boxes of what a frame draws later, gathered from the top down: what they cover wholly does not
// show. A frame holds a hundred or so boxes; they are kept side by side in plain arrays and tested in
// blocks of kLanes at once, which costs less than sorting them into a grid.
class Cover {
 public:
  struct Box {  // pixels [x0, x1) x [y0, y1)
    int x0, y0, x1, y1;
  };
  static constexpr size_t kMaxParts = 16;
  struct Parts {
    Box box[kMaxParts];
    size_t n = 0;
  };

  // Forgets every box.
  void reset();
  // Adds an opaque box: left out when one holds it already, joined with one of the last few added that it
  // continues along a whole side. At most kMaxBoxes are held, which only ever covers less.
  void add(Box box);
  // What the boxes added so far leave of `box`, in parts that do not overlap; false (out unusable) when it
  // falls into more than kMaxParts parts.
  bool visible(const Box& box, Parts& out) const;
  // Whether the boxes added so far hold every pixel of `box`; a box too cut up to tell in one go is looked
  // at in halves.
  bool holds(const Box& box) const;
  // Whether the boxes hide all of `box` as visible() finds it (false too when it is too cut up to tell);
  // a box with a corner pixel in no box is seen to show at once.
  bool hides(const Box& box) const;
  size_t size() const { return live_; }
  // Takes `box` out of the parts; false (parts unusable) when they would become more than kMaxParts.
  static bool take_out(Parts& parts, const Box& box);
  // Joins parts that continue one another along a whole side (the strips beside a box cut by the boxes
  // above it), so that fewer copies draw the same pixels.
  static void join(Parts& parts);

 private:
  static constexpr size_t kLanes = 8;
  static constexpr size_t kMaxBoxes = 1024;
  // Fills a block's empty lanes: a box that meets, holds and continues nothing.
  static constexpr Box kNone{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  void put(size_t i, const Box& b);
  void remove(size_t i);

  // The boxes' sides, live ones first, padded with kNone to whole blocks.
  std::vector<int> x0_, y0_, x1_, y1_;
  size_t live_ = 0;
  Box bounds_ = kNone;  // holds every box
};

// Where two boxes overlap (empty when they do not), and whether a box holds no pixel.
inline Cover::Box common(const Cover::Box& a, const Cover::Box& b) {
  return {a.x0 > b.x0 ? a.x0 : b.x0, a.y0 > b.y0 ? a.y0 : b.y0, a.x1 < b.x1 ? a.x1 : b.x1,
          a.y1 < b.y1 ? a.y1 : b.y1};
}
inline bool empty(const Cover::Box& b) {
  return b.x1 <= b.x0 || b.y1 <= b.y0;
}

}  // namespace eng
