#include "engine/backend/sdl/cover.h"

#include <algorithm>

namespace eng {

namespace {

using Box = Cover::Box;

bool meets(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
bool holds(const Box& outer, const Box& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}
bool add_part(Cover::Parts& p, const Box& b) {
  if (p.n == Cover::kMaxParts) return false;
  p.box[p.n++] = b;
  return true;
}

}  // namespace

void Cover::reset(int width, int height) {
  const int cols = std::max(1, (width + (1 << kCellShift) - 1) >> kCellShift);
  const int rows = std::max(1, (height + (1 << kCellShift) - 1) >> kCellShift);
  if (cols != cols_ || rows != rows_) {
    cols_ = cols;
    rows_ = rows;
    cells_.assign(static_cast<size_t>(cols * rows), {});
  }
  for (auto& cell : cells_) cell.clear();
  boxes_.clear();
  at_.clear();
  gone_.clear();
  live_ = 0;
}

Cover::Cells Cover::cells_of(const Box& b) const {
  auto col = [&](int x) { return std::clamp(x >> kCellShift, 0, cols_ - 1); };
  auto row = [&](int y) { return std::clamp(y >> kCellShift, 0, rows_ - 1); };
  return {col(b.x0), row(b.y0), col(b.x1 - 1), row(b.y1 - 1)};
}

void Cover::add(Box b) {
  if (b.x1 <= b.x0 || b.y1 <= b.y0 || cells_.empty()) return;
  // A box that holds this one, or that it continues along a whole side, meets the cell of its corner or of
  // a point just past one of its sides: those few cells are searched, again after each join.
  for (bool joined = true; joined;) {
    joined = false;
    const int px[] = {b.x0, b.x0 - 1, b.x1, b.x0, b.x0};
    const int py[] = {b.y0, b.y0, b.y0, b.y0 - 1, b.y1};
    for (int k = 0; k < 5 && !joined; ++k) {
      const Cells at = cells_of({px[k], py[k], px[k] + 1, py[k] + 1});
      for (const uint32_t i : cells_[static_cast<size_t>(at.r0 * cols_ + at.c0)]) {
        if (gone_[i]) continue;
        const Box& e = boxes_[i];
        if (holds(e, b)) return;
        const bool rows = e.y0 == b.y0 && e.y1 == b.y1 && e.x0 <= b.x1 && b.x0 <= e.x1;
        const bool columns = e.x0 == b.x0 && e.x1 == b.x1 && e.y0 <= b.y1 && b.y0 <= e.y1;
        if (rows || columns) {
          b = {std::min(e.x0, b.x0), std::min(e.y0, b.y0), std::max(e.x1, b.x1), std::max(e.y1, b.y1)};
          gone_[i] = 1;
          --live_;
          joined = true;
          break;
        }
      }
    }
  }
  insert(b);
}

void Cover::insert(const Box& b) {
  if (boxes_.size() >= kMaxBoxes) return;
  const auto index = static_cast<uint32_t>(boxes_.size());
  const Cells in = cells_of(b);
  boxes_.push_back(b);
  at_.push_back(in);
  gone_.push_back(0);
  ++live_;
  for (int r = in.r0; r <= in.r1; ++r)
    for (int c = in.c0; c <= in.c1; ++c) cells_[static_cast<size_t>(r * cols_ + c)].push_back(index);
}

bool Cover::take_out(Parts& parts, const Box& o) {
  size_t first = 0;
  while (first < parts.n && !meets(parts.box[first], o)) ++first;
  if (first == parts.n) return true;  // nothing to take out
  Parts next;
  for (size_t k = 0; k < parts.n; ++k) {
    const Box& b = parts.box[k];
    if (!meets(b, o)) {
      if (!add_part(next, b)) return false;
      continue;
    }
    // The rows above and below o, then beside it in between.
    const int y0 = std::max(b.y0, o.y0), y1 = std::min(b.y1, o.y1);
    if ((b.y0 < o.y0 && !add_part(next, {b.x0, b.y0, b.x1, o.y0})) ||
        (o.y1 < b.y1 && !add_part(next, {b.x0, o.y1, b.x1, b.y1})) ||
        (b.x0 < o.x0 && !add_part(next, {b.x0, y0, o.x0, y1})) ||
        (o.x1 < b.x1 && !add_part(next, {o.x1, y0, b.x1, y1})))
      return false;
  }
  std::copy(next.box, next.box + next.n, parts.box);
  parts.n = next.n;
  return true;
}

bool Cover::visible(const Box& box, Parts& out) const {
  out.n = 0;
  add_part(out, box);
  if (live_ == 0) return true;
  const Cells in = cells_of(box);
  for (int r = in.r0; r <= in.r1; ++r)
    for (int c = in.c0; c <= in.c1; ++c)
      for (const uint32_t i : cells_[static_cast<size_t>(r * cols_ + c)]) {
        if (gone_[i]) continue;
        const Box& o = boxes_[i];
        if (!meets(o, box)) continue;
        // Each box once: in the first cell that both it and the box meet.
        const Cells& at = at_[i];
        if (std::max(at.c0, in.c0) != c || std::max(at.r0, in.r0) != r) continue;
        if (!take_out(out, o)) return false;
        if (out.n == 0) return true;
      }
  return true;
}

}  // namespace eng
