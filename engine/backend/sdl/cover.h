#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// The opaque boxes of what a frame draws later, gathered from the top down: what they cover wholly does not
// show. A frame holds a few hundred boxes, asked about a few hundred times. Each cell of a coarse grid over
// the view keeps a bit per box that meets it, so a question looks only at the boxes that meet its cells, in
// the order they were added (the answers are those of looking at every box).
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

  // Forgets every box. The grid spans width x height pixels (none: one cell); boxes and questions outside
  // it fall into its edge cells.
  void reset(int width = 0, int height = 0);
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
  static constexpr size_t kMaxBoxes = 1024;
  static constexpr size_t kMaxSlots = 2 * kMaxBoxes;  // a box joined with another leaves its slot empty
  static constexpr size_t kWords = kMaxSlots / 64;
  static constexpr int kCellShift = 7;  // cells of 128 pixels a side, or larger to keep kMaxCells
  static constexpr int kMaxCells = 1024;
  // An empty slot: a box that meets, holds and continues nothing.
  static constexpr Box kNone{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  struct Bits {
    uint64_t word[kWords];
  };
  struct Cells {
    int c0, r0, c1, r1;  // [c0, c1] x [r0, r1]
  };
  Cells cells_of(const Box& b) const;
  // The slots of the boxes that may meet `box`, a bit each; returns how many words are in use.
  size_t near(const Box& box, Bits& out) const;
  // The first word of the slots of the cell that holds pixel (x, y); its words are cells() apart.
  const uint64_t* cell_at(int x, int y) const {
    const int col = std::clamp(x >> shift_, 0, cols_ - 1), row = std::clamp(y >> shift_, 0, rows_ - 1);
    return &bits_[static_cast<size_t>(row * cols_ + col)];
  }
  size_t cells() const { return static_cast<size_t>(cols_) * static_cast<size_t>(rows_); }
  size_t words() const { return (x0_.size() + 63) / 64; }
  bool holds_within(const Box& box) const;
  void put(size_t slot, const Box& b);
  void mark(size_t slot, bool set);
  void remove(size_t slot);
  void compact();
  bool visible_among(const Box& box, const Bits& near, size_t words, Parts& out) const;

  // The boxes' sides by slot, in the order they were added; empty slots hold kNone.
  std::vector<int> x0_, y0_, x1_, y1_;
  size_t live_ = 0;
  int cols_ = 1, rows_ = 1, shift_ = kCellShift;
  // Per word of slots, per cell: which slots' boxes meet the cell (word-major, so a reset clears a prefix).
  std::vector<uint64_t> bits_;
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
