#include "engine/backend/sdl/cover.h"

#include <algorithm>
#include <bit>

namespace eng {

namespace {

using Box = Cover::Box;

bool meets(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
bool add_part(Cover::Parts& p, const Box& b) {
  if (p.n == Cover::kMaxParts) return false;
  p.box[p.n++] = b;
  return true;
}
// Calls each(slot) for the slots set in the first `words` words (`stride` apart), in ascending order, until
// it returns true.
template <typename Each>
void for_each_slot(const uint64_t* word, size_t words, Each each, size_t stride = 1) {
  for (size_t w = 0; w < words; ++w)
    for (uint64_t bits = word[w * stride]; bits != 0; bits &= bits - 1)
      if (each(w * 64 + static_cast<size_t>(std::countr_zero(bits)))) return;
}

}  // namespace

void Cover::reset(int width, int height) {
  const size_t used = (x0_.size() + 63) / 64;
  int shift = kCellShift, cols = 1, rows = 1;
  for (;; ++shift) {
    cols = width > 0 ? ((width - 1) >> shift) + 1 : 1;
    rows = height > 0 ? ((height - 1) >> shift) + 1 : 1;
    if (cols * rows <= kMaxCells) break;
  }
  const size_t cells = static_cast<size_t>(cols) * static_cast<size_t>(rows);
  if (cols != cols_ || rows != rows_ || bits_.size() != kWords * cells) {
    bits_.assign(kWords * cells, 0);
  } else {
    std::fill(bits_.begin(), bits_.begin() + static_cast<std::ptrdiff_t>(used * cells), 0);
  }
  cols_ = cols;
  rows_ = rows;
  shift_ = shift;
  x0_.clear();
  y0_.clear();
  x1_.clear();
  y1_.clear();
  live_ = 0;
  bounds_ = kNone;
}

// The cells that hold a pixel of the box (for an empty box, its corner pixel: what meets it holds that).
Cover::Cells Cover::cells_of(const Box& b) const {
  auto cell = [&](int v, int last) { return std::clamp(v >> shift_, 0, last); };
  return {cell(b.x0, cols_ - 1), cell(b.y0, rows_ - 1), cell(std::max(b.x0, b.x1 - 1), cols_ - 1),
          cell(std::max(b.y0, b.y1 - 1), rows_ - 1)};
}

size_t Cover::near(const Box& box, Bits& out) const {
  const size_t words = (x0_.size() + 63) / 64;
  std::fill(out.word, out.word + words, 0);
  const Cells c = cells_of(box);
  const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
  for (int r = c.r0; r <= c.r1; ++r)
    for (int col = c.c0; col <= c.c1; ++col) {
      const uint64_t* bits = &bits_[static_cast<size_t>(r * cols_ + col)];
      for (size_t w = 0; w < words; ++w) out.word[w] |= bits[w * cells];
    }
  return words;
}

void Cover::mark(size_t slot, bool set) {
  const Cells c = cells_of({x0_[slot], y0_[slot], x1_[slot], y1_[slot]});
  const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
  const uint64_t bit = uint64_t{1} << (slot % 64);
  uint64_t* bits = &bits_[slot / 64 * cells];
  for (int r = c.r0; r <= c.r1; ++r)
    for (int col = c.c0; col <= c.c1; ++col) {
      uint64_t& word = bits[static_cast<size_t>(r * cols_ + col)];
      word = set ? word | bit : word & ~bit;
    }
}

void Cover::put(size_t slot, const Box& b) {
  x0_[slot] = b.x0;
  y0_[slot] = b.y0;
  x1_[slot] = b.x1;
  y1_[slot] = b.y1;
}

void Cover::remove(size_t slot) {
  // The slot is left empty, so that the boxes after it stay in the order they came.
  mark(slot, false);
  put(slot, kNone);
  --live_;
}

void Cover::compact() {
  const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
  std::fill(bits_.begin(), bits_.begin() + static_cast<std::ptrdiff_t>((x0_.size() + 63) / 64 * cells), 0);
  size_t n = 0;
  for (size_t i = 0; i < x0_.size(); ++i)
    if (x0_[i] != kNone.x0) put(n++, {x0_[i], y0_[i], x1_[i], y1_[i]});
  for (std::vector<int>* side : {&x0_, &y0_, &x1_, &y1_}) side->resize(n);
  for (size_t i = 0; i < n; ++i) mark(i, true);
}

void Cover::add(Box b) {
  if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
  // A box that one held already holds adds nothing.
  if (b.x0 >= bounds_.x0 && b.y0 >= bounds_.y0 && b.x1 <= bounds_.x1 && b.y1 <= bounds_.y1) {
    // One that holds it holds its first pixel: it is among the boxes of that pixel's cell.
    bool held = false;
    for_each_slot(
        cell_at(b.x0, b.y0), words(),
        [&](size_t i) {
          held = x0_[i] <= b.x0 && y0_[i] <= b.y0 && b.x1 <= x1_[i] && b.y1 <= y1_[i];
          return held;
        },
        cells());
    if (held) return;
  }
  // A box it continues along a whole side is joined with it. The pieces of a band come one after another
  // (the tiles of a row, from the right), so only the last few boxes are looked at, again after each join.
  constexpr size_t kLookBack = 8;
  for (bool joined = true; joined && live_ > 0;) {
    joined = false;
    size_t looked = 0;
    for (size_t i = x0_.size(); i-- > 0 && looked < kLookBack;) {
      if (x0_[i] == kNone.x0) continue;  // an empty slot
      ++looked;
      const bool rows = y0_[i] == b.y0 && y1_[i] == b.y1 && x0_[i] <= b.x1 && b.x0 <= x1_[i];
      const bool columns = x0_[i] == b.x0 && x1_[i] == b.x1 && y0_[i] <= b.y1 && b.y0 <= y1_[i];
      if (rows || columns) {
        b = {std::min(x0_[i], b.x0), std::min(y0_[i], b.y0), std::max(x1_[i], b.x1), std::max(y1_[i], b.y1)};
        remove(i);
        joined = true;
        break;
      }
    }
  }
  if (live_ >= kMaxBoxes) return;
  if (x0_.size() == kMaxSlots) compact();
  x0_.push_back(b.x0);
  y0_.push_back(b.y0);
  x1_.push_back(b.x1);
  y1_.push_back(b.y1);
  mark(x0_.size() - 1, true);
  ++live_;
  bounds_ = {std::min(bounds_.x0, b.x0), std::min(bounds_.y0, b.y0), std::max(bounds_.x1, b.x1),
             std::max(bounds_.y1, b.y1)};
}

bool Cover::take_out(Parts& parts, const Box& o) {
  size_t first = 0;
  while (first < parts.n && !meets(parts.box[first], o)) ++first;
  if (first == parts.n) return true;  // nothing to take out
  // The parts before the first that meets it stay as they are; the rest are made anew after them.
  Box tail[kMaxParts];
  size_t m = 0;
  const size_t room = kMaxParts - first;
  auto put = [&](const Box& b) {
    if (m == room) return false;
    tail[m++] = b;
    return true;
  };
  for (size_t k = first; k < parts.n; ++k) {
    const Box& b = parts.box[k];
    if (!meets(b, o)) {
      if (!put(b)) return false;
      continue;
    }
    // The rows above and below o, then beside it in between.
    const int y0 = std::max(b.y0, o.y0), y1 = std::min(b.y1, o.y1);
    if ((b.y0 < o.y0 && !put({b.x0, b.y0, b.x1, o.y0})) || (o.y1 < b.y1 && !put({b.x0, o.y1, b.x1, b.y1})) ||
        (b.x0 < o.x0 && !put({b.x0, y0, o.x0, y1})) || (o.x1 < b.x1 && !put({o.x1, y0, b.x1, y1})))
      return false;
  }
  std::copy(tail, tail + m, parts.box + first);
  parts.n = first + m;
  return true;
}

bool Cover::holds(const Box& box) const {
  // Cell by cell: each cell's part meets few boxes, and falls into few parts.
  const Cells c = cells_of(box);
  if (c.c0 == c.c1 && c.r0 == c.r1) return holds_within(box);
  const int side = 1 << shift_;
  for (int r = c.r0; r <= c.r1; ++r)
    for (int col = c.c0; col <= c.c1; ++col) {
      // Edge cells reach on past the grid.
      const Box cell{col == 0 ? INT_MIN : col * side, r == 0 ? INT_MIN : r * side,
                     col == cols_ - 1 ? INT_MAX : (col + 1) * side,
                     r == rows_ - 1 ? INT_MAX : (r + 1) * side};
      if (!holds_within(common(box, cell))) return false;
    }
  return true;
}

bool Cover::holds_within(const Box& box) const {
  // Most often one box holds it all: then it is among the boxes of its first pixel's cell.
  bool held = false;
  for_each_slot(
      cell_at(box.x0, box.y0), words(),
      [&](size_t i) {
        held = x0_[i] <= box.x0 && y0_[i] <= box.y0 && box.x1 <= x1_[i] && box.y1 <= y1_[i];
        return held;
      },
      cells());
  if (held) return true;
  Parts left;
  if (visible(box, left)) return left.n == 0;
  const bool across = box.x1 - box.x0 >= box.y1 - box.y0;
  const int middle = across ? box.x0 + (box.x1 - box.x0) / 2 : box.y0 + (box.y1 - box.y0) / 2;
  if (across ? middle == box.x0 : middle == box.y0) return false;  // a pixel cut into more parts: never
  const Box first = across ? Box{box.x0, box.y0, middle, box.y1} : Box{box.x0, box.y0, box.x1, middle};
  const Box second = across ? Box{middle, box.y0, box.x1, box.y1} : Box{box.x0, middle, box.x1, box.y1};
  return holds_within(first) && holds_within(second);
}

bool Cover::hides(const Box& box) const {
  if (box.x1 <= box.x0 || box.y1 <= box.y0 || live_ == 0) return false;
  // Each corner pixel must lie in some box (one of its cell's); most boxes that show leave one of them out.
  const int right = box.x1 - 1, bottom = box.y1 - 1;
  for (const auto& corner : {std::pair{box.x0, box.y0}, {right, box.y0}, {box.x0, bottom}, {right, bottom}}) {
    const int x = corner.first,
              y = corner.second;  // named copies: a lambda may not capture a binding (clang 14)
    bool found = false;
    for_each_slot(
        cell_at(x, y), words(),
        [&](size_t i) {
          found = x0_[i] <= x && x < x1_[i] && y0_[i] <= y && y < y1_[i];
          return found;
        },
        cells());
    if (!found) return false;
  }
  Bits near_box;
  const size_t used = near(box, near_box);
  Parts left;
  left.n = 0;
  add_part(left, box);
  return visible_among(box, near_box, used, left) && left.n == 0;
}

void Cover::join(Parts& parts) {
  if (parts.n < 2) return;
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < parts.n; ++i)
      for (size_t j = i + 1; j < parts.n; ++j) {
        Box& a = parts.box[i];
        const Box& b = parts.box[j];
        const bool column = a.x0 == b.x0 && a.x1 == b.x1 && (a.y1 == b.y0 || b.y1 == a.y0);
        const bool row = a.y0 == b.y0 && a.y1 == b.y1 && (a.x1 == b.x0 || b.x1 == a.x0);
        if (!column && !row) continue;
        a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
        parts.box[j] = parts.box[--parts.n];
        joined = true;
        --j;
      }
  }
}

bool Cover::visible(const Box& box, Parts& out) const {
  out.n = 0;
  add_part(out, box);
  if (live_ == 0 || !meets(bounds_, box)) return true;
  Bits near_box;
  const size_t words = near(box, near_box);
  return visible_among(box, near_box, words, out);
}

// Takes the boxes that meet `box` out of `out` (which holds it), in the order they were added.
bool Cover::visible_among(const Box& box, const Bits& near_box, size_t words, Parts& out) const {
  bool told = true;
  for_each_slot(near_box.word, words, [&](size_t i) {
    const Box o{x0_[i], y0_[i], x1_[i], y1_[i]};
    if (!meets(o, box)) return false;
    told = take_out(out, o);
    return !told || out.n == 0;
  });
  return told;
}

}  // namespace eng
