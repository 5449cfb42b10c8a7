// Bullet trains: long pointed noses at both ends, liveries of stripes and two-tone bodies.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/train_art.h"

namespace artgen {

namespace {

struct Livery {
  const char* name;
  Colour upper, lower, band, band2;
  double split;  // where the upper colour ends, as a fraction of the body height; 0 = one colour
};

const Livery kLiveries[17] = {
    {"white with a blue stripe", c(0xf7f8fa), c(0xf7f8fa), c(0x1f4fb0), c(0x1f4fb0), 0},
    {"white with a green stripe", c(0xf7f8fa), c(0xf7f8fa), c(0x1e9e58), c(0x8fd16a), 0},
    {"white with a red stripe", c(0xf7f8fa), c(0xf7f8fa), c(0xe23a3a), c(0xff9a9a), 0},
    {"white with a pink stripe", c(0xf7f8fa), c(0xf7f8fa), c(0xff5f9e), c(0xffb3cf), 0},
    {"white with a gold stripe", c(0xf7f8fa), c(0xf7f8fa), c(0xd8a92a), c(0x9c6b1e), 0},
    {"green over white with a pink band", c(0x1e8a5a), c(0xf4f6f8), c(0xff5fa0), c(0xff5fa0), 0.46},
    {"red over white with a silver band", c(0xe23a3a), c(0xf2f2f2), c(0xaab2bc), c(0xaab2bc), 0.46},
    {"yellow with a blue stripe", c(0xffd21f), c(0xffd21f), c(0x1f4fb0), c(0x1f4fb0), 0},
    {"all blue with a white stripe", c(0x2f7fe0), c(0x2f7fe0), c(0xf8f8f8), c(0xbfe3ff), 0},
    {"ivory with copper and sky-blue stripes", c(0xf5f0e1), c(0xf5f0e1), c(0xb0703a), c(0x4aa3df), 0},
    {"purple over silver", c(0x7a4fc9), c(0xd8dde3), c(0xf8f8f8), c(0xf8f8f8), 0.5},
    {"all orange with white and navy stripes", c(0xf28a1c), c(0xf28a1c), c(0xf8f8f8), c(0x1f3366), 0},
    {"all pink with a white stripe", c(0xff8fb8), c(0xff8fb8), c(0xf8f8f8), c(0xd94f8a), 0},
    {"all green with a yellow stripe", c(0x2eaa5f), c(0x2eaa5f), c(0xffd93d), c(0xffd93d), 0},
    {"all red with a white stripe", c(0xe64545), c(0xe64545), c(0xf8f8f8), c(0xf8f8f8), 0},
    {"navy over white with a gold band", c(0x1f3366), c(0xf7f8fa), c(0xe0b23a), c(0xe0b23a), 0.46},
    {"sky blue over white with a navy band", c(0x4cc0ef), c(0xf7f8fa), c(0x1f3366), c(0x1f3366), 0.48},
};

enum class NoseShape { Round, Wedge, DuckBill, LongAero, DoubleWing, Snub, DoubleDeck };

const char* bullet_nose_name(NoseShape n) {
  switch (n) {
    case NoseShape::Round:
      return "round nose";
    case NoseShape::Wedge:
      return "wedge nose";
    case NoseShape::DuckBill:
      return "duck-bill nose";
    case NoseShape::LongAero:
      return "very long nose";
    case NoseShape::DoubleWing:
      return "double-wing nose";
    case NoseShape::Snub:
      return "short snub nose";
    case NoseShape::DoubleDeck:
      return "double-deck, blunt nose";
  }
  return "";
}

struct Seg {
  double c1x, c1y, c2x, c2y, x, y;  // cubic, in fractions: x of the nose length, y of the body height
};

// The nose outline from the tip up to the roof, in fractions of the nose length and of the body height.
struct NoseSpec {
  double length;  // px
  double tip_y;   // fraction of the body height below the top
  std::vector<Seg> upper;
};

NoseSpec nose_spec(NoseShape n) {
  switch (n) {
    case NoseShape::Round:
      return {104, 0.62, {{0.0, 0.22, 0.42, 0.0, 1, 0}}};
    case NoseShape::Wedge:
      return {150, 0.72, {{0.2, 0.5, 0.6, 0.0, 1, 0}}};
    case NoseShape::DuckBill:
      return {176, 0.8, {{0.12, 0.74, 0.3, 0.6, 0.46, 0.56}, {0.62, 0.52, 0.74, 0.0, 1, 0}}};
    case NoseShape::LongAero:
      return {226, 0.8, {{0.32, 0.72, 0.56, 0.02, 1, 0}}};
    case NoseShape::DoubleWing:
      return {186, 0.76, {{0.16, 0.64, 0.32, 0.46, 0.5, 0.42}, {0.68, 0.38, 0.8, 0.0, 1, 0}}};
    case NoseShape::Snub:
      return {124, 0.6, {{0.06, 0.3, 0.5, 0.0, 1, 0}}};
    case NoseShape::DoubleDeck:
      return {150, 0.56, {{0.04, 0.2, 0.55, 0.0, 1, 0}}};
  }
  return {150, 0.7, {{0.2, 0.5, 0.6, 0, 1, 0}}};
}

struct BulletLook {
  NoseShape nose;
  Livery livery;
  int cars;
};

BulletLook bullet_look(int i) {
  // Nose, livery and car count cycle with different periods, so a livery that comes back does so with another
  // nose and another length.
  BulletLook b{static_cast<NoseShape>(i % 7), kLiveries[i % 17], 2 + i % 3};
  return b;
}

Pt bez(Pt a, Pt c1, Pt c2, Pt b, double t) {
  const double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * b.x,
          u * u * u * a.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * b.y};
}

// One car body, seen from the side, with a nose at either end or none. The outline is built once and sampled,
// so stripes and windows can follow the nose.
class BulletCar {
 public:
  BulletCar(double x, double len, double top, double bottom, const NoseSpec* left, const NoseSpec* right)
      : x_(x), len_(len), top_(top), bottom_(bottom), left_(left), right_(right) {
    if (left_) sample(*left_, false);
    if (right_) sample(*right_, true);
  }

  Path outline() const {
    Path p;
    const double h = bottom_ - top_;
    // Roof from the left to the right, down the right end, along the bottom, up the left end.
    if (left_) {
      p.move(x_ + left_->length, top_);
    } else {
      p.move(x_ + 10, top_);
    }
    if (right_) {
      p.line(x_ + len_ - right_->length, top_);
      const auto& u = right_->upper;
      // Walk the right nose from the roof down to the tip: the upper segments reversed and mirrored.
      Pt prev{1, 0};
      for (int k = static_cast<int>(u.size()) - 1; k >= 0; --k) {
        const Pt start = k > 0 ? Pt{u[k - 1].x, u[k - 1].y} : Pt{0, right_->tip_y};
        p.cubic(rx(u[k].c2x, *right_), top_ + u[k].c2y * h, rx(u[k].c1x, *right_), top_ + u[k].c1y * h,
                rx(start.x, *right_), top_ + start.y * h);
        prev = start;
      }
      (void)prev;
      lower_to_bottom(p, *right_, true);
    } else {
      p.line(x_ + len_ - 10, top_).quad(x_ + len_, top_, x_ + len_, top_ + 10);
      p.line(x_ + len_, bottom_ - 6).quad(x_ + len_, bottom_, x_ + len_ - 6, bottom_);
    }
    if (left_) {
      const double nb = left_->length * 0.42;
      p.line(x_ + nb, bottom_);
      const double ty = top_ + left_->tip_y * h;
      p.cubic(x_ + nb * 0.35, bottom_, x_, ty + (bottom_ - ty) * 0.55, x_, ty);
      Pt from{0, left_->tip_y};
      for (const Seg& s : left_->upper) {
        p.cubic(lx(s.c1x, *left_), top_ + s.c1y * h, lx(s.c2x, *left_), top_ + s.c2y * h, lx(s.x, *left_),
                top_ + s.y * h);
        from = {s.x, s.y};
      }
    } else {
      p.line(x_ + 6, bottom_).quad(x_, bottom_, x_, bottom_ - 6);
      p.line(x_, top_ + 10).quad(x_, top_, x_ + 10, top_);
    }
    p.close();
    return p;
  }

  // The body's left and right edge at height y (inside the outline).
  double left_at(double y) const { return left_ ? edge(left_pts_, y) : x_ + 3; }
  double right_at(double y) const { return right_ ? edge(right_pts_, y) : x_ + len_ - 3; }

  // A horizontal band from y0 to y1 that follows the noses.
  void band(Svg& svg, double y0, double y1, Colour col) const {
    std::vector<Pt> pts;
    const int steps = 6;
    for (int k = 0; k <= steps; ++k) {
      const double y = y0 + (y1 - y0) * k / steps;
      pts.push_back({left_at(y) + 1.5, y});
    }
    for (int k = steps; k >= 0; --k) {
      const double y = y0 + (y1 - y0) * k / steps;
      pts.push_back({right_at(y) - 1.5, y});
    }
    svg.polygon(pts, Style::fill_of(col));
  }

  // The windscreen, just under the nose outline.
  void windscreen(Svg& svg, bool right) const {
    const NoseSpec* n = right ? right_ : left_;
    if (!n) return;
    const auto& pts = right ? right_pts_ : left_pts_;
    // Sample the upper outline between 52% and 86% of the nose length.
    std::vector<Pt> top_line, bottom_line;
    for (int k = 0; k <= 6; ++k) {
      const double f = 0.52 + 0.34 * k / 6;
      const double xx = right ? x_ + len_ - f * n->length : x_ + f * n->length;
      double yy = top_;
      for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Pt a = pts[i], b = pts[i + 1];
        if ((xx - a.x) * (xx - b.x) <= 0 && a.x != b.x && a.y < top_ + n->tip_y * (bottom_ - top_) + 0.5) {
          yy = a.y + (b.y - a.y) * (xx - a.x) / (b.x - a.x);
          break;
        }
      }
      top_line.push_back({xx, yy + 4});
      bottom_line.push_back({xx, yy + 4 + 15 - 6 * (1 - (f - 0.52) / 0.34)});
    }
    std::vector<Pt> poly = top_line;
    for (auto it = bottom_line.rbegin(); it != bottom_line.rend(); ++it) poly.push_back(*it);
    svg.path(rounded_polygon(poly, {4}),
             Style::fill_of(Colour::hex(0x3f5f86)).outlined(Colour::hex(0x2c3e5c), 1.4));
    svg.line(top_line[2].x, top_line[2].y + 3, top_line[4].x, top_line[4].y + 3,
             Style::line(pal::kWhite, 1.8).faded(0.7));
  }

  double x() const { return x_; }
  double len() const { return len_; }

 private:
  double lx(double f, const NoseSpec& n) const { return x_ + f * n.length; }
  double rx(double f, const NoseSpec& n) const { return x_ + len_ - f * n.length; }

  void lower_to_bottom(Path& p, const NoseSpec& n, bool right) const {
    const double h = bottom_ - top_;
    const double ty = top_ + n.tip_y * h;
    const double nb = n.length * 0.42;
    if (right) {
      p.cubic(x_ + len_, ty + (bottom_ - ty) * 0.55, x_ + len_ - nb * 0.35, bottom_, x_ + len_ - nb, bottom_);
    }
  }

  // Points along a nose outline, from the bottom of the lower curve up over the tip to the roof.
  void sample(const NoseSpec& n, bool right) {
    const double h = bottom_ - top_;
    auto X = [&](double f) { return right ? x_ + len_ - f * n.length : x_ + f * n.length; };
    std::vector<Pt> pts;
    const double ty = top_ + n.tip_y * h;
    const double nb = n.length * 0.42;
    const Pt a{X(0.42), bottom_}, c1{X(0.42 * 0.35), bottom_}, c2{X(0), ty + (bottom_ - ty) * 0.55},
        b{X(0), ty};
    (void)nb;
    for (int k = 0; k <= 10; ++k) pts.push_back(bez(a, c1, c2, b, k / 10.0));
    Pt from{X(0), ty};
    for (const Seg& s : n.upper) {
      const Pt to{X(s.x), top_ + s.y * h};
      for (int k = 1; k <= 12; ++k)
        pts.push_back(bez(from, {X(s.c1x), top_ + s.c1y * h}, {X(s.c2x), top_ + s.c2y * h}, to, k / 12.0));
      from = to;
    }
    (right ? right_pts_ : left_pts_) = pts;
  }

  double edge(const std::vector<Pt>& pts, double y) const {
    // The outline is monotonic in y on each side of the tip; take the crossing nearest the middle of the car.
    double best = pts.empty() ? x_ : pts.back().x;
    bool found = false;
    const double mid = x_ + len_ / 2;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const Pt a = pts[i], b = pts[i + 1];
      if ((y - a.y) * (y - b.y) <= 0 && a.y != b.y) {
        const double xx = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        if (!found || std::abs(xx - mid) < std::abs(best - mid)) best = xx;
        found = true;
      }
    }
    return best;
  }

  double x_, len_, top_, bottom_;
  const NoseSpec* left_;
  const NoseSpec* right_;
  std::vector<Pt> left_pts_, right_pts_;
};

constexpr double kBulletCarGap = 8;
constexpr double kBulletMaxLength = 980;

struct BulletPlan {
  std::vector<std::pair<double, double>> cars;  // x, length
  double length = 0;
};

BulletPlan plan_bullet(const BulletLook& b) {
  const NoseSpec n = nose_spec(b.nose);
  const int cars = b.cars;
  const double lead = std::max(n.length + 120, 300.0);
  // Middle cars shrink rather than drop out, so every train keeps its car count (and so its length class).
  double middle = 212;
  if (cars > 2)
    middle =
        std::clamp((kBulletMaxLength - 2 * lead - (cars - 1) * kBulletCarGap) / (cars - 2), 140.0, 212.0);
  BulletPlan p;
  double x = 0;
  for (int k = 0; k < cars; ++k) {
    const double len = (k == 0 || k == cars - 1) ? lead : middle;
    p.cars.push_back({x, len});
    x += len + kBulletCarGap;
  }
  p.length = x - kBulletCarGap;
  return p;
}

void draw_bullet(Svg& svg, const BulletLook& b, double x0, double rail, Detail detail) {
  const NoseSpec n = nose_spec(b.nose);
  const bool tall = b.nose == NoseShape::DoubleDeck;
  const double top = rail - (tall ? 116 : 98), bottom = rail - 18;
  const double h = bottom - top;
  const BulletPlan p = plan_bullet(b);
  const Livery& lv = b.livery;
  const Colour outline = lv.lower.darker(0.45).mix(pal::kInk, 0.3);
  const double win_y = tall ? top + 18 : top + 26;
  const double win_h = tall ? 18 : 20;

  for (size_t k = 0; k + 1 < p.cars.size(); ++k) {
    const double gx = x0 + p.cars[k].first + p.cars[k].second;
    svg.rect(gx - 3, top + 14, kBulletCarGap + 6, h - 22, Style::fill_of(Colour::hex(0x4a4f5c)), 3);
  }
  for (size_t k = 0; k < p.cars.size(); ++k) {
    const double x = x0 + p.cars[k].first, len = p.cars[k].second;
    const bool first = k == 0, last = k + 1 == p.cars.size();
    const double inset = first || last ? (first ? n.length * 0.55 + 40 : 44) : 44;
    const double inset_r = last ? n.length * 0.55 + 40 : 44;
    draw_bogie(svg, x + (first ? inset : 44), rail, 11, 2, detail);
    draw_bogie(svg, x + len - (last ? inset_r : 44), rail, 11, 2, detail);
    const bool panto = p.cars.size() == 2 ? first : (k == 1);
    if (panto) draw_pantograph(svg, x + len * 0.5, top - 3, true);
    BulletCar car(x, len, top, bottom, first ? &n : nullptr, last ? &n : nullptr);
    const Path body = car.outline();
    svg.path(body, Style::fill_of(lv.split > 0 ? lv.lower : lv.upper));
    if (lv.split > 0) car.band(svg, top + 1, top + h * lv.split, lv.upper);
    // The main band under the windows and a thin line below it; they run out along the noses.
    const double band_y = win_y + win_h + 5;
    car.band(svg, band_y, band_y + (lv.split > 0 ? 6 : 9), lv.band);
    car.band(svg, band_y + 14, band_y + 18, lv.band2);
    if (tall) car.band(svg, win_y + win_h + 30 + 5, win_y + win_h + 30 + 9, lv.band);
    svg.path(body, Style::line(outline, detail == Detail::Full ? 2.6 : 2));

    // Windows: a row of small rounded squares between the noses (two rows on a double-decker).
    const double a = std::max(car.left_at(win_y), car.left_at(win_y + win_h)) + 36;
    const double bx = std::min(car.right_at(win_y), car.right_at(win_y + win_h)) - 36;
    const double step = 24;
    const int count = std::max(0, static_cast<int>((bx - a) / step));
    const double start = (a + bx) / 2 - (count - 1) * step / 2 - 7;
    for (int row = 0; row < (tall ? 2 : 1); ++row) {
      const double wy = win_y + row * 30;
      for (int w = 0; w < count; ++w) {
        svg.rect(start + w * step, wy, 15, win_h, Style::fill_of(pal::kGlass).outlined(pal::kGlassDark, 1.4),
                 4);
      }
    }
    // A door near each end of the car.
    if (detail == Detail::Full) {
      const double first_win = start, last_win = start + (count - 1) * step + 15;
      const double left_door = std::max(first_win - 26, car.left_at(bottom - 3) + 8);
      const double right_door = std::min(last_win + 8, car.right_at(bottom - 3) - 26);
      for (double dx : {left_door, right_door}) {
        if (dx + 18 > first_win - 4 && dx < last_win + 4) continue;  // no room beside the windows
        svg.rect(dx, win_y - 4, 18, bottom - win_y - 2, Style::line(outline, 1.4), 3);
        svg.rect(dx + 5, win_y, 8, win_h - 4, Style::fill_of(pal::kGlass).outlined(pal::kGlassDark, 1.2), 2);
      }
    }
    if (first) {
      car.windscreen(svg, false);
      const double ly = top + n.tip_y * h + (bottom - top - n.tip_y * h) * 0.32;
      svg.ellipse(car.left_at(ly) + 12, ly, 7, 3.6,
                  Style::fill_of(pal::kLamp).outlined(pal::kLamp.darker(0.4), 1.2));
    }
    if (last) {
      car.windscreen(svg, true);
      const double ly = top + n.tip_y * h + (bottom - top - n.tip_y * h) * 0.32;
      svg.ellipse(car.right_at(ly) - 12, ly, 7, 3.6,
                  Style::fill_of(pal::kTailLamp).outlined(pal::kTailLamp.darker(0.4), 1.2));
    }
  }
}

std::string describe_bullet(const BulletLook& b) {
  return std::string("bullet train, ") + bullet_nose_name(b.nose) + ", " +
         std::to_string(plan_bullet(b).cars.size()) + " cars, " + b.livery.name;
}

}  // namespace

void add_bullet_trains(std::vector<ArtPiece>& out) {
  for (int i = 0; i < 38; ++i) {
    out.push_back({"trains/shinkansen_" + two_digits(i), describe_bullet(bullet_look(i)), [i] {
                     const BulletLook b = bullet_look(i);
                     return main_train_svg(plan_bullet(b).length, [&](Svg& svg, double x0, double rail) {
                       draw_bullet(svg, b, x0, rail, Detail::Full);
                     });
                   }});
  }
  for (int i = 0; i < 38; ++i) {
    // Rear bullet trains cross from right to left, so they face left like the main ones.
    out.push_back(
        {"trains/rear_shinkansen_" + two_digits(i), "far-track " + describe_bullet(bullet_look(i)), [i] {
           const BulletLook b = bullet_look(i);
           return rear_train_svg(plan_bullet(b).length, false, [&](Svg& svg, double x0, double rail) {
             draw_bullet(svg, b, x0, rail, Detail::Simple);
           });
         }});
  }
}

}  // namespace artgen
