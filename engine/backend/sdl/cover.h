#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// The opaque boxes of what a frame draws later, gathered from the top down: what they cover wholly does not
// show. Boxes are kept in a coarse grid over the view, so that a box is tested only against those near it.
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

  // Forgets every box; the view is width x height pixels (boxes may reach past it).
  void reset(int width, int height);
  // Adds an opaque box: joined with one it continues, left out when one holds it already. At most kMaxBoxes
  // are held, which only ever covers less.
  void add(Box box);
  // What the boxes added so far leave of `box`, in parts that do not overlap; false (out unusable) when it
  // falls into more than kMaxParts parts.
  bool visible(const Box& box, Parts& out) const;
  size_t size() const { return live_; }
  // Takes `box` out of the parts; false (parts unusable) when they would become more than kMaxParts.
  static bool take_out(Parts& parts, const Box& box);

 private:
  static constexpr int kCellShift = 7;  // 128-pixel cells
  static constexpr size_t kMaxBoxes = 1024;
  struct Cells {
    int c0, r0, c1, r1;  // inclusive
  };
  Cells cells_of(const Box& b) const;
  void insert(const Box& b);

  int cols_ = 0, rows_ = 0;
  std::vector<Box> boxes_;
  std::vector<Cells> at_;                     // the cells each box meets
  std::vector<uint8_t> gone_;                 // joined into a larger box
  std::vector<std::vector<uint32_t>> cells_;  // per cell, the boxes that meet it
  size_t live_ = 0;
};

}  // namespace eng
