#include "engine/backend/sdl/cover.h"

#include <algorithm>
#include <cstring>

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
// Whether any lane of a block's flags is set.
bool any_set(const uint8_t (&flags)[8]) {
  uint64_t bits;
  std::memcpy(&bits, flags, sizeof bits);
  return bits != 0;
}

}  // namespace

void Cover::reset() {
  x0_.clear();
  y0_.clear();
  x1_.clear();
  y1_.clear();
  live_ = 0;
  bounds_ = kNone;
}

void Cover::put(size_t i, const Box& b) {
  x0_[i] = b.x0;
  y0_[i] = b.y0;
  x1_[i] = b.x1;
  y1_[i] = b.y1;
}

void Cover::remove(size_t i) {
  // The later boxes move up a place, so that the last ones stay the latest.
  for (--live_; i < live_; ++i) put(i, {x0_[i + 1], y0_[i + 1], x1_[i + 1], y1_[i + 1]});
  put(live_, kNone);
}

void Cover::add(Box b) {
  if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
  // A box that one held already holds adds nothing. The lanes of a block are judged without a branch (the
  // compiler does them side by side).
  if (b.x0 >= bounds_.x0 && b.y0 >= bounds_.y0 && b.x1 <= bounds_.x1 && b.y1 <= bounds_.y1)
    for (size_t base = 0; base < live_; base += kLanes) {
      uint8_t held[kLanes];
      const int *x0 = &x0_[base], *y0 = &y0_[base], *x1 = &x1_[base], *y1 = &y1_[base];
      for (size_t k = 0; k < kLanes; ++k)
        held[k] = (x0[k] <= b.x0) & (y0[k] <= b.y0) & (b.x1 <= x1[k]) & (b.y1 <= y1[k]);
      if (any_set(held)) return;
    }
  // A box it continues along a whole side is joined with it. The pieces of a band come one after another
  // (the tiles of a row, from the right), so only the last few boxes are looked at, again after each join.
  for (bool joined = true; joined && live_ > 0;) {
    joined = false;
    const size_t from = live_ > kLanes ? live_ - kLanes : 0;
    for (size_t i = live_; i-- > from;) {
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
  if (live_ == x0_.size()) {
    for (std::vector<int>* side : {&x0_, &y0_, &x1_, &y1_}) side->resize(live_ + kLanes);
    for (size_t k = live_; k < x0_.size(); ++k) put(k, kNone);
  }
  put(live_++, b);
  bounds_ = {std::min(bounds_.x0, b.x0), std::min(bounds_.y0, b.y0), std::max(bounds_.x1, b.x1),
             std::max(bounds_.y1, b.y1)};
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

bool Cover::holds(const Box& box) const {
  Parts left;
  if (visible(box, left)) return left.n == 0;
  const bool across = box.x1 - box.x0 >= box.y1 - box.y0;
  const int middle = across ? box.x0 + (box.x1 - box.x0) / 2 : box.y0 + (box.y1 - box.y0) / 2;
  if (across ? middle == box.x0 : middle == box.y0) return false;  // a pixel cut into more parts: never
  const Box first = across ? Box{box.x0, box.y0, middle, box.y1} : Box{box.x0, box.y0, box.x1, middle};
  const Box second = across ? Box{middle, box.y0, box.x1, box.y1} : Box{box.x0, middle, box.x1, box.y1};
  return holds(first) && holds(second);
}

bool Cover::hides(const Box& box) const {
  if (box.x1 <= box.x0 || box.y1 <= box.y0 || live_ == 0) return false;
  // Each corner pixel must lie in some box; most boxes that show leave one of them out.
  const int right = box.x1 - 1, bottom = box.y1 - 1;
  uint8_t corners = 0;  // one bit per corner found in a box
  for (size_t base = 0; base < live_ && corners != 15; base += kLanes) {
    const int *x0 = &x0_[base], *y0 = &y0_[base], *x1 = &x1_[base], *y1 = &y1_[base];
    uint8_t found[kLanes];
    for (size_t k = 0; k < kLanes; ++k) {
      const bool left_in = (x0[k] <= box.x0) & (box.x0 < x1[k]);
      const bool right_in = (x0[k] <= right) & (right < x1[k]);
      const bool top_in = (y0[k] <= box.y0) & (box.y0 < y1[k]);
      const bool bottom_in = (y0[k] <= bottom) & (bottom < y1[k]);
      found[k] = static_cast<uint8_t>((left_in & top_in) | (right_in & top_in) << 1 |
                                      (left_in & bottom_in) << 2 | (right_in & bottom_in) << 3);
    }
    for (size_t k = 0; k < kLanes; ++k) corners |= found[k];
  }
  if (corners != 15) return false;
  Parts left;
  return visible(box, left) && left.n == 0;
}

void Cover::join(Parts& parts) {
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
  for (size_t base = 0; base < live_; base += kLanes) {
    uint8_t hit[kLanes];
    const int *x0 = &x0_[base], *y0 = &y0_[base], *x1 = &x1_[base], *y1 = &y1_[base];
    for (size_t k = 0; k < kLanes; ++k)
      hit[k] = (x0[k] < box.x1) & (box.x0 < x1[k]) & (y0[k] < box.y1) & (box.y0 < y1[k]);
    if (!any_set(hit)) continue;
    for (size_t k = 0; k < kLanes; ++k) {
      if (!hit[k]) continue;
      if (!take_out(out, {x0[k], y0[k], x1[k], y1[k]})) return false;
      if (out.n == 0) return true;
    }
  }
  return true;
}

}  // namespace eng
