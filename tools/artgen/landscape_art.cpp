// Landscape layers: three variants (countryside, seaside, snow), six layers of two pieces and a sky each.
//
// Every piece is 31.97 units wide and the two pieces of a layer alternate forever, so both ends of every
// piece must meet both ends of its partner. Three rules keep them seamless: every outline (hills, ground,
// roads) is at the same base height with zero slope at x = 0 and x = W; no object is placed across an edge;
// and every repeating pattern (sleepers, lane dashes, paving) has a period that divides W exactly.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/layout.h"
#include "tools/artgen/rng.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

constexpr int kW = 3197;
constexpr double W = kW;
constexpr double kPx = layout::kPixelsPerUnit;

// Placement of each layer's pieces (centre y from the ride controller) and the heights chosen for them.
struct LayerSpec {
  const char* tag;
  double centre;  // world y of the piece centre
  double height;  // world units
};
// The view is at least 17.78 x 10 units and grows taller on narrower screens (13.33 at 4:3) and wider on
// wider ones (23.33 at 21:9): the sky and the nearest layer reach past y = +-7 so that nothing behind them
// shows at any shape from 4:3 to 21:9.
const LayerSpec kLayers[6] = {
    {"bg00", 1.1, 16.4}, {"bg01", 1.0, 6.2}, {"bg02", 0.55, 4.2},
    {"bg03", 0.55, 4.2}, {"bg04", 2.5, 2.6}, {"bg05", 2.2, 5.2},
};
constexpr double kSkyCentre = -0.8, kSkyHeight = 16.4, kSkyWidth = 36;
// The sky's colour runs from the top of the 16:9 view's sky down to this height, flat above and below.
constexpr double kSkyGradientTop = 5.2, kSkyGradientBottom = -1.4;
// Layer 1's grass line meets its piece's edges this far (px) below the rail's top, hidden behind the track.
constexpr double kGrassEndBelowRail = 5;
// The verge's scenery stays where a 16:9 screen shows it.
constexpr double kVergeSceneryBottom = -5.1;

struct Piece {
  Svg svg;
  double top;  // world y of the top edge
  Piece(const LayerSpec& l)
      : svg(kW, static_cast<int>(std::lround(l.height * kPx))), top(l.centre + l.height / 2) {}
  double Y(double world) const { return (top - world) * kPx; }
  double bottom() const { return svg.height(); }
};

// ---- what a tap can find on a piece
// The things drawn on a piece that answer a tap, recorded while it is drawn (when a recorder is set): boxes
// in the piece's pixels, for the tap regions that scroll with it.
struct ThingBox {
  std::string kind;  // "house", "tree", "sun", "cloud"
  double x0, y0, x1, y1;
  double fx = 0, fy = 0, fscale = 1;  // where its effect shows (a house's door), in the piece's pixels
};
std::vector<ThingBox>* g_things = nullptr;
// The top edges of what fills a piece across its width (mountain ranges, hills, the sea), recorded likewise.
std::vector<std::vector<Pt>>* g_outlines = nullptr;
void record(const char* kind, double x0, double y0, double x1, double y1, double fx, double fy,
            double fscale = 1) {
  if (g_things) g_things->push_back({kind, x0, y0, x1, y1, fx, fy, fscale});
}

// ---- outlines
// ------------------------------------------------------------------------------------------------

double bump(double t) {
  return std::abs(t) >= 1 ? 0 : (1 + std::cos(kPi * t)) / 2;
}

// A smooth ridge: a base line plus raised-cosine bumps that stay inside the piece, sampled every 20 px.
// With peaks set, overlapping bumps do not stack: the outline follows the highest one, as hills do.
std::vector<Pt> ridge(Rng& rng, double base, int bumps, double min_h, double max_h, double min_w,
                      double max_w, bool peaks = false) {
  struct B {
    double c, w, h;
  };
  std::vector<B> bs;
  for (int k = 0; k < bumps; ++k) {
    const double w = rng.real(min_w, max_w);
    const double cx = rng.real(w, W - w);
    bs.push_back({cx, w, rng.real(min_h, max_h)});
  }
  std::vector<Pt> pts;
  for (int x = 0; x <= kW; x += 20) {
    const double xx = std::min<double>(x, W);
    double lift = 0;
    for (const B& b : bs) {
      const double d = b.h * bump((xx - b.c) / b.w);
      lift = peaks ? std::max(lift, d) : lift + d;
    }
    const double y = base - lift;
    pts.push_back({xx, y});
  }
  if (pts.back().x < W) pts.push_back({W, base});
  return pts;
}

double height_at(const std::vector<Pt>& line, double x) {
  for (size_t i = 0; i + 1 < line.size(); ++i)
    if (x >= line[i].x && x <= line[i + 1].x) {
      const double t = (x - line[i].x) / std::max(1e-9, line[i + 1].x - line[i].x);
      return line[i].y + (line[i + 1].y - line[i].y) * t;
    }
  return line.back().y;
}

void fill_below(Svg& svg, std::vector<Pt> line, double bottom, const Style& s) {
  line.push_back({W, bottom});
  line.push_back({0, bottom});
  svg.polygon(line, s);
}

// A mountain range: rounded peaks between flat ends, with snow caps when asked.
void mountains(Svg& svg, Rng& rng, double base, double bottom, int peaks, double min_h, double max_h,
               Colour rock, Colour snow, bool caps) {
  // The ends sit at a valley's height, so the join looks like one more valley between two peaks.
  const double edge = base - min_h * 0.25;
  std::vector<Pt> pts = {{0, bottom}, {0, edge}, {90, edge}};
  std::vector<double> radius = {0, 0, 60};
  struct Top {
    Pt peak, left, right;
    double radius;
  };
  std::vector<Top> tops;
  const double span = (W - 180) / peaks;
  double x = 90;
  for (int k = 0; k < peaks; ++k) {
    const double px = x + span * rng.real(0.35, 0.65);
    const double ph = base - rng.real(min_h, max_h);
    const double vx = x + span;
    const double vh = base - rng.real(0, min_h * 0.45);
    const Pt prev = pts.back();
    const double r = rng.real(26, 46);
    pts.push_back({px, ph});
    radius.push_back(r);
    if (k + 1 < peaks) {
      pts.push_back({vx, vh});
      radius.push_back(70);
    }
    tops.push_back({{px, ph}, prev, k + 1 < peaks ? Pt{vx, vh} : Pt{W - 90, edge}, r});
    x = vx;
  }
  pts.push_back({W - 90, edge});
  radius.push_back(60);
  pts.push_back({W, edge});
  radius.push_back(0);
  pts.push_back({W, bottom});
  radius.push_back(0);
  svg.path(rounded_polygon(pts, radius), Style::fill_of(rock));
  if (g_outlines) g_outlines->push_back(std::vector<Pt>(pts.begin() + 1, pts.end() - 1));
  // A darker shaded flank on each peak's right side, kept inside the rounded outline.
  auto lerp = [](Pt a, Pt b, double t) { return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
  for (const Top& t : tops) {
    const Pt a = lerp(t.peak, t.right, 0.12), b = lerp(t.peak, t.right, 0.72);
    svg.polygon({{a.x, a.y + 4},
                 {b.x, b.y + 3},
                 {b.x - (b.x - a.x) * 0.2, bottom},
                 {a.x + (b.x - a.x) * 0.1, bottom}},
                Style::fill_of(rock.darker(0.12)).faded(0.6));
  }
  if (!caps) return;
  for (const Top& t : tops) {
    const Pt p = t.peak, l = t.left, r = t.right;
    const double f = 0.3;
    const Pt a{p.x + (l.x - p.x) * f, p.y + (l.y - p.y) * f};
    const Pt b{p.x + (r.x - p.x) * f, p.y + (r.y - p.y) * f};
    const double dy = std::max(a.y, b.y) - p.y;
    std::vector<Pt> cap = {p,
                           b,
                           {p.x + (b.x - p.x) * 0.55, p.y + dy * 0.75},
                           {p.x, p.y + dy * 0.95},
                           {p.x + (a.x - p.x) * 0.5, p.y + dy * 0.7},
                           a};
    svg.path(rounded_polygon(cap, {t.radius, 4, 8, 8, 8, 4}), Style::fill_of(snow));
  }
}

// ---- scenery objects
// -----------------------------------------------------------------------------------------

void round_tree(Svg& svg, double x, double ground, double h, Colour leaf, Colour trunk) {
  svg.rect(x - h * 0.06, ground - h * 0.45, h * 0.12, h * 0.45, Style::fill_of(trunk), h * 0.04);
  const double r = h * 0.3;
  svg.circle(x - r * 0.55, ground - h * 0.52, r * 0.8, Style::fill_of(leaf.darker(0.1)));
  svg.circle(x + r * 0.55, ground - h * 0.55, r * 0.85, Style::fill_of(leaf.darker(0.05)));
  svg.circle(x, ground - h * 0.7, r, Style::fill_of(leaf));
  svg.circle(x - r * 0.35, ground - h * 0.8, r * 0.35, Style::fill_of(leaf.lighter(0.25)));
}

void pine(Svg& svg, double x, double ground, double h, Colour leaf, Colour trunk, bool snowy) {
  svg.rect(x - h * 0.05, ground - h * 0.2, h * 0.1, h * 0.2, Style::fill_of(trunk), 2);
  for (int k = 0; k < 3; ++k) {
    const double w = h * (0.5 - k * 0.11);
    const double yb = ground - h * (0.15 + k * 0.26);
    const double yt = yb - h * 0.42;
    svg.path(rounded_polygon({{x - w, yb}, {x, yt}, {x + w, yb}}, {6, 8, 6}),
             Style::fill_of(leaf.lighter(k * 0.06)));
    if (snowy) {
      svg.path(rounded_polygon({{x - w * 0.45, yt + (yb - yt) * 0.45},
                                {x, yt},
                                {x + w * 0.45, yt + (yb - yt) * 0.45},
                                {x + w * 0.15, yt + (yb - yt) * 0.36},
                                {x - w * 0.1, yt + (yb - yt) * 0.5}},
                               {3, 6, 3, 3, 3}),
               Style::fill_of(c(0xffffff)));
    }
  }
}

void house(Svg& svg, double x, double ground, double w, double h, Colour wall, Colour roof, bool snowy,
           Rng& rng) {
  const double wall_h = h * 0.58;
  const Style edge_wall = Style::fill_of(wall).outlined(wall.darker(0.3), 2);
  if (rng.chance(0.6))
    svg.rect(x + w * 0.62, ground - h * 0.98, w * 0.12, h * 0.3, Style::fill_of(c(0xa05a44)), 3);
  svg.path(rounded_rect(x, ground - wall_h, w, wall_h, 4, 4, 2, 2), edge_wall);
  svg.path(
      rounded_polygon(
          {{x - w * 0.1, ground - wall_h + 2}, {x + w / 2, ground - h}, {x + w * 1.1, ground - wall_h + 2}},
          {8, 14, 8}),
      Style::fill_of(roof).outlined(roof.darker(0.3), 2));
  if (snowy) {
    svg.path(rounded_polygon({{x - w * 0.12, ground - wall_h - 2},
                              {x + w / 2, ground - h - 8},
                              {x + w * 1.12, ground - wall_h - 2},
                              {x + w * 0.9, ground - wall_h + 6},
                              {x + w / 2, ground - h + 10},
                              {x + w * 0.1, ground - wall_h + 6}},
                             {8, 16, 8, 6, 10, 6}),
             Style::fill_of(c(0xffffff)).outlined(c(0xc9d8ec), 1.6));
  }
  const double dw = w * 0.2;
  svg.path(rounded_rect(x + w * 0.15, ground - wall_h * 0.62, dw, wall_h * 0.62, dw / 2, dw / 2, 0, 0),
           Style::fill_of(roof.darker(0.2)));
  svg.circle(x + w * 0.15 + dw * 0.75, ground - wall_h * 0.3, 2, Style::fill_of(pal::kGold));
  const double ws = std::min(w * 0.24, wall_h * 0.4);
  const double wx = x + w * 0.56, wy = ground - wall_h * 0.78;
  svg.rect(wx, wy, ws, ws, Style::fill_of(c(0xfff1a8)).outlined(wall.darker(0.35), 2), 3);
  svg.line(wx + ws / 2, wy, wx + ws / 2, wy + ws, Style::line(wall.darker(0.35), 1.6));
  svg.line(wx, wy + ws / 2, wx + ws, wy + ws / 2, Style::line(wall.darker(0.35), 1.6));
}

void bush(Svg& svg, double x, double ground, double w, Colour leaf) {
  const double r = w * 0.3;
  svg.circle(x - r * 0.8, ground - r * 0.7, r * 0.8, Style::fill_of(leaf.darker(0.08)));
  svg.circle(x + r * 0.8, ground - r * 0.7, r * 0.85, Style::fill_of(leaf.darker(0.04)));
  svg.circle(x, ground - r, r, Style::fill_of(leaf));
  svg.rect(x - w / 2, ground - r * 0.6, w, r * 0.6, Style::fill_of(leaf.darker(0.08)), r * 0.3);
}

void field_flower(Svg& svg, double x, double y, double r, Colour petal) {
  svg.line(x, y, x, y + r * 2.4, Style::line(c(0x3f9a45), r * 0.45));
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2 * kPi / 5;
    svg.circle(x + std::cos(a) * r * 0.75, y + std::sin(a) * r * 0.75, r * 0.6, Style::fill_of(petal));
  }
  svg.circle(x, y, r * 0.45, Style::fill_of(c(0xffe066)));
}

void tulip(Svg& svg, double x, double y, double h, Colour petal) {
  svg.line(x, y, x, y + h, Style::line(c(0x3f9a45), h * 0.12));
  svg.ellipse(x + h * 0.16, y + h * 0.6, h * 0.16, h * 0.07, Style::fill_of(c(0x52b35a)));
  svg.path(rounded_polygon({{x - h * 0.22, y - h * 0.28},
                            {x - h * 0.08, y - h * 0.14},
                            {x, y - h * 0.3},
                            {x + h * 0.08, y - h * 0.14},
                            {x + h * 0.22, y - h * 0.28},
                            {x + h * 0.2, y + h * 0.02},
                            {x - h * 0.2, y + h * 0.02}},
                           {2, 1, 2, 1, 2, 6, 6}),
           Style::fill_of(petal));
}

void palm(Svg& svg, double x, double ground, double h, Rng& rng) {
  const double lean = rng.real(-0.12, 0.12) * h;
  Path trunk;
  trunk.move(x - h * 0.05, ground)
      .quad(x + lean * 0.3, ground - h * 0.5, x + lean - h * 0.03, ground - h * 0.86);
  trunk.line(x + lean + h * 0.03, ground - h * 0.86)
      .quad(x + lean * 0.3 + h * 0.06, ground - h * 0.5, x + h * 0.05, ground);
  trunk.close();
  svg.path(trunk, Style::fill_of(c(0xb07a4a)).outlined(c(0x8a5a34), 1.6));
  const double tx = x + lean, ty = ground - h * 0.88;
  for (int k = 0; k < 5; ++k) {
    const double a = kPi * (1.05 + k * 0.225);
    const double ex = tx + std::cos(a) * h * 0.42, ey = ty + std::sin(a) * h * 0.3 + h * 0.12;
    Path leaf;
    leaf.move(tx, ty).quad((tx + ex) / 2, std::min(ty, ey) - h * 0.14, ex, ey);
    leaf.quad((tx + ex) / 2, std::min(ty, ey) - h * 0.02, tx, ty + h * 0.04).close();
    svg.path(leaf, Style::fill_of(k % 2 ? c(0x3fae5a) : c(0x4cc36a)));
  }
  svg.circle(tx - h * 0.03, ty + h * 0.05, h * 0.035, Style::fill_of(c(0x8a5a34)));
  svg.circle(tx + h * 0.04, ty + h * 0.06, h * 0.035, Style::fill_of(c(0x8a5a34)));
}

void beach_hut(Svg& svg, double x, double ground, double w, double h, Colour stripe) {
  const double wall_h = h * 0.62;
  svg.rect(x, ground - wall_h, w, wall_h, Style::fill_of(c(0xffffff)).outlined(c(0xb9c0c9), 2), 3);
  for (double sx = x + w * 0.1; sx < x + w - 4; sx += w * 0.24)
    svg.rect(sx, ground - wall_h + 2, w * 0.12, wall_h - 4, Style::fill_of(stripe));
  svg.path(
      rounded_polygon(
          {{x - w * 0.12, ground - wall_h + 2}, {x + w / 2, ground - h}, {x + w * 1.12, ground - wall_h + 2}},
          {6, 10, 6}),
      Style::fill_of(stripe.darker(0.15)).outlined(stripe.darker(0.4), 2));
  svg.path(rounded_rect(x + w * 0.36, ground - wall_h * 0.6, w * 0.28, wall_h * 0.6, 10, 10, 0, 0),
           Style::fill_of(c(0x6b4a3a)));
}

void lighthouse(Svg& svg, double x, double ground, double h) {
  const double wb = h * 0.2, wt = h * 0.12;
  std::vector<Pt> tower = {{x - wb / 2, ground},
                           {x - wt / 2, ground - h * 0.78},
                           {x + wt / 2, ground - h * 0.78},
                           {x + wb / 2, ground}};
  svg.path(rounded_polygon(tower, {2, 2, 2, 2}), Style::fill_of(c(0xffffff)).outlined(c(0xb9c0c9), 2));
  for (int k = 0; k < 3; ++k) {
    const double y0 = ground - h * (0.12 + k * 0.24), y1 = y0 - h * 0.1;
    const double w0 = wb + (wt - wb) * (ground - y0) / (h * 0.78),
                 w1 = wb + (wt - wb) * (ground - y1) / (h * 0.78);
    svg.polygon({{x - w0 / 2 + 1, y0}, {x - w1 / 2 + 1, y1}, {x + w1 / 2 - 1, y1}, {x + w0 / 2 - 1, y0}},
                Style::fill_of(c(0xe84545)));
  }
  svg.rect(x - wt * 0.7, ground - h * 0.8, wt * 1.4, h * 0.04, Style::fill_of(c(0x4a4f5c)), 2);
  svg.rect(x - wt * 0.4, ground - h * 0.92, wt * 0.8, h * 0.12,
           Style::fill_of(c(0xfff3a0)).outlined(c(0x4a4f5c), 2), 2);
  svg.path(
      rounded_polygon({{x - wt * 0.6, ground - h * 0.92}, {x, ground - h}, {x + wt * 0.6, ground - h * 0.92}},
                      {2, 4, 2}),
      Style::fill_of(c(0xe84545)));
}

void parasol(Svg& svg, double x, double ground, double h, Colour a, Colour b) {
  svg.line(x, ground, x + h * 0.1, ground - h, Style::line(c(0xffffff), 3));
  const double cx = x + h * 0.09, cy = ground - h * 0.9, r = h * 0.55;
  Path dome;
  dome.move(cx - r, cy + r * 0.15).quad(cx, cy - r * 0.75, cx + r, cy + r * 0.15).close();
  svg.path(dome, Style::fill_of(a));
  Path mid;
  mid.move(cx - r * 0.3, cy + r * 0.1).quad(cx, cy - r * 0.62, cx + r * 0.3, cy + r * 0.1).close();
  svg.path(mid, Style::fill_of(b));
}

void snowman(Svg& svg, double x, double ground, double h) {
  const Style snow = Style::fill_of(c(0xffffff)).outlined(c(0xc9d8ec), 2);
  svg.circle(x, ground - h * 0.3, h * 0.3, snow);
  svg.circle(x, ground - h * 0.74, h * 0.2, snow);
  svg.rect(x - h * 0.15, ground - h * 1.02, h * 0.3, h * 0.12, Style::fill_of(c(0xe84545)), 3);
  svg.circle(x - h * 0.07, ground - h * 0.77, h * 0.025, Style::fill_of(pal::kInk));
  svg.circle(x + h * 0.07, ground - h * 0.77, h * 0.025, Style::fill_of(pal::kInk));
  svg.polygon({{x, ground - h * 0.72}, {x + h * 0.16, ground - h * 0.69}, {x, ground - h * 0.67}},
              Style::fill_of(c(0xff8c2e)));
  svg.rect(x - h * 0.2, ground - h * 0.58, h * 0.4, h * 0.07, Style::fill_of(c(0x3f7fe0)), 3);
  svg.circle(x, ground - h * 0.38, h * 0.03, Style::fill_of(pal::kInk));
  svg.circle(x, ground - h * 0.26, h * 0.03, Style::fill_of(pal::kInk));
}

// A pole with its arm over the wire and a hanger down to it. The wire itself is drawn on the road layer (see
// track_layer); the hanger reaches a little past it, so it still meets the wire while the pole's layer sits
// 0.1 lower, before its first wrap.
void pole(Svg& svg, double x, double ground, double wire_y) {
  const Style metal = Style::fill_of(c(0x9aa3ad)).outlined(c(0x6b7280), 1.2);
  svg.rect(x - 4, wire_y - 18, 8, ground - wire_y + 18, metal, 2);
  svg.rect(x - 4, wire_y - 16, 44, 6, metal, 2);
  svg.rect(x + 30, wire_y - 12, 3, 14, Style::fill_of(c(0x6b7280)));
}

// ---- variants
// ------------------------------------------------------------------------------------------------

enum class Variant { Countryside, Seaside, Snow };

struct Palette {
  Colour sky_top, sky_bottom;
  Colour mountain, mountain_snow, hill_back, hill_front, field_a, field_b, field_c, ground2, ground1, ground0;
  Colour leaf, trunk;
};

Palette palette(Variant v) {
  switch (v) {
    case Variant::Countryside:
      return {c(0x5fbdf2), c(0xd8f2ff), c(0x8fa6dc), c(0xffffff), c(0x8fd08a), c(0x6fbf66), c(0x9ed66b),
              c(0xbfe278), c(0xd9ea8e), c(0x74c25e), c(0x63b452), c(0x6cc05a), c(0x49a84f), c(0x8b5a3c)};
    case Variant::Seaside:
      return {c(0x3fabf2), c(0xdff6ff), c(0x7ed0ee), c(0xffffff), c(0x46a9e0), c(0x3596d1), c(0xf4dfa5),
              c(0xf0d590), c(0xf7e8bd), c(0xf0d898), c(0x9ccf6a), c(0x8cc85e), c(0x3fae5a), c(0xb07a4a)};
    case Variant::Snow:
      return {c(0x8ec3ec), c(0xeef6ff), c(0xd5e2f4), c(0xffffff), c(0xe3edf9), c(0xd0def0), c(0xf4f8fc),
              c(0xe8f0fa), c(0xdde8f6), c(0xf2f7fc), c(0xeaf2fa), c(0xf4f8fc), c(0x3f7f6a), c(0x7a5a44)};
  }
  return {};
}

const Colour kRoofs[6] = {c(0xe35d5d), c(0x4a7fd1), c(0xf39c3d), c(0x8e6ccf), c(0x3fae7a), c(0xe86fa0)};
const Colour kWalls[5] = {c(0xfff3d6), c(0xffe0b5), c(0xf6f6f2), c(0xdff0ff), c(0xffe8ef)};

// Layer 5: the farthest outline.
void far_layer(Piece& p, Variant v, Rng& rng) {
  const Palette pal = palette(v);
  Svg& s = p.svg;
  if (v == Variant::Seaside) {
    // The open sea to the horizon, with islands and a ship.
    const double horizon = p.Y(2.9);
    s.rect(0, horizon, W, p.bottom() - horizon, Style::fill_of(c(0x7ed0ee)));
    if (g_outlines) g_outlines->push_back({{0, horizon}, {W, horizon}});
    for (int k = 0; k < 3; ++k) {
      const double w = rng.real(300, 520), x = rng.real(200, W - 200 - w);
      const double h = rng.real(40, 90);
      s.path(rounded_polygon({{x, horizon + 2},
                              {x + w * 0.3, horizon - h},
                              {x + w * 0.6, horizon - h * 0.7},
                              {x + w, horizon + 2}},
                             {10, 40, 30, 10}),
             Style::fill_of(c(0x6fb58a)));
    }
    for (int k = 0; k < 12; ++k) {
      const double x = rng.real(60, W - 160), y = rng.real(horizon + 30, p.Y(0.4));
      s.line(x, y, x + rng.real(40, 100), y, Style::line(c(0xffffff), 3).faded(0.6));
    }
    return;
  }
  const double base = p.Y(2.4);
  mountains(s, rng, p.Y(3.0), p.bottom(), 5, 90, 170, pal.mountain.lighter(0.25), pal.mountain_snow, true);
  mountains(s, rng, base, p.bottom(), 7, 60, 150, pal.mountain, pal.mountain_snow, true);
}

// Layer 4: far hills, or the near sea with boats.
void hill_layer(Piece& p, Variant v, Rng& rng) {
  const Palette pal = palette(v);
  Svg& s = p.svg;
  if (v == Variant::Seaside) {
    const double top = p.Y(2.55);
    s.rect(0, top, W, p.bottom() - top, Style::fill_of(pal.hill_back));
    if (g_outlines) g_outlines->push_back({{0, top}, {W, top}});
    for (int k = 0; k < 26; ++k) {
      const double x = rng.real(40, W - 140), y = rng.real(top + 14, p.bottom() - 10);
      s.path(Path().move(x, y).quad(x + 15, y - 8, x + 30, y).quad(x + 45, y - 8, x + 60, y),
             Style::line(c(0xffffff), 3).faded(0.7));
    }
    for (int k = 0; k < 3; ++k) {
      const double x = 300 + k * 1000 + rng.real(0, 500), y = top + rng.real(20, 50);
      const Colour sail = k % 2 ? c(0xff6f6f) : c(0xffffff);
      s.path(rounded_polygon({{x - 40, y}, {x + 40, y}, {x + 28, y + 16}, {x - 28, y + 16}}, {3, 3, 6, 6}),
             Style::fill_of(c(0xffffff)).outlined(c(0x7a8696), 1.6));
      s.line(x, y, x, y - 70, Style::line(c(0x7a5a44), 3));
      s.polygon({{x + 3, y - 68}, {x + 3, y - 6}, {x + 44, y - 6}},
                Style::fill_of(sail).outlined(c(0x9aa3ad), 1.2));
      s.polygon({{x - 3, y - 56}, {x - 3, y - 6}, {x - 30, y - 6}}, Style::fill_of(c(0xffd23f)));
    }
    return;
  }
  const double base = p.Y(1.9);
  auto back = ridge(rng, base, 8, 40, 120, 240, 480, true);
  fill_below(s, back, p.bottom(), Style::fill_of(pal.hill_back));
  auto front = ridge(rng, p.Y(1.6), 7, 30, 80, 260, 520, true);
  fill_below(s, front, p.bottom(), Style::fill_of(pal.hill_front));
  if (g_outlines) *g_outlines = {back, front};
  // Small trees along the crests.
  for (int k = 0; k < 40; ++k) {
    const double x = rng.real(60, W - 60);
    const bool on_back = k % 2 == 0;
    const double y = height_at(on_back ? back : front, x) + 4;
    const double h = rng.real(22, 36);
    if (v == Variant::Snow) {
      pine(s, x, y, h, pal.leaf.lighter(0.2), pal.trunk, true);
    } else {
      s.circle(x, y - h * 0.45, h * 0.42,
               Style::fill_of((on_back ? pal.hill_back : pal.hill_front).darker(0.18)));
    }
  }
}

// Layer 3: fields and the rear track on its bank.
void field_layer(Piece& p, Variant v, Rng& rng) {
  const Palette pal = palette(v);
  Svg& s = p.svg;
  const double rail = p.Y(layout::kRearRailY);
  const double bank = rail + 10;
  // Bands of fields, each edge a gentle seam-safe wave.
  const Colour bands[3] = {pal.field_a, pal.field_b, pal.field_c};
  // The bands' heights are the same in every piece (only their waves differ), so they meet at the joins.
  static const double kBandSteps[] = {0, 62, 140, 205, 290, 350};
  for (int k = 0; k < 6; ++k) {
    const double y = bank + 6 + kBandSteps[k];
    if (y >= p.bottom()) break;
    auto edge = ridge(rng, y, 3, -8, 8, 300, 700);
    fill_below(s, edge, p.bottom(), Style::fill_of(bands[k % 3]));
    if (v == Variant::Countryside && k % 3 == 0) {
      // Rows of rice in the paddy.
      Path rows;
      for (double ry = y + 18; ry < y + 60 && ry < p.bottom(); ry += 14)
        for (double rx = 10; rx < W - 10; rx += 31.97) rows.move(rx, ry).line(rx + 10, ry);
      s.path(rows, Style::line(bands[k % 3].darker(0.12), 2.4));
    }
  }
  // The bank: grass (or sand, or snow) rising to the ballast, sleepers and one rail.
  const Colour bank_colour =
      v == Variant::Seaside ? c(0xc8ccd2) : (v == Variant::Snow ? c(0xe8eef6) : pal.ground2);
  s.rect(0, bank - 4, W, 22, Style::fill_of(bank_colour));
  s.rect(0, rail - 2, W, 12, Style::fill_of(v == Variant::Snow ? c(0xd8dee6) : c(0xb8a58a)));
  Path sleepers;
  for (int k = 0; k < 160; ++k) {
    const double sx = k * W / 160;
    sleepers.move(sx + 2, rail + 1)
        .line(sx + 12, rail + 1)
        .line(sx + 12, rail + 6)
        .line(sx + 2, rail + 6)
        .close();
  }
  s.path(sleepers, Style::fill_of(c(0x8a6a4a)));
  s.rect(0, rail - 3, W, 4, Style::fill_of(c(0x9aa3ad)));
  s.rect(0, rail - 3, W, 1.6, Style::fill_of(c(0xe3e8ee)));
  // Far scenery in the fields: little houses and trees, never across an edge.
  double x = rng.real(80, 300);
  while (x < W - 160) {
    const double gy = rng.real(bank + 40, std::min(p.bottom() - 60, p.Y(-0.2)));
    if (v == Variant::Seaside) {
      if (rng.chance(0.5)) {
        parasol(s, x, gy, rng.real(40, 60), kRoofs[rng.below(6)], c(0xffffff));
      } else {
        s.circle(x, gy - 10, 10, Style::fill_of(kRoofs[rng.below(6)]));
        s.circle(x - 3, gy - 13, 3, Style::fill_of(c(0xffffff)));
      }
    } else if (rng.chance(0.4)) {
      house(s, x - 30, gy, 60, 58, kWalls[rng.below(5)], kRoofs[rng.below(6)], v == Variant::Snow, rng);
    } else if (v == Variant::Snow) {
      pine(s, x, gy, rng.real(60, 90), pal.leaf, pal.trunk, true);
    } else {
      round_tree(s, x, gy, rng.real(60, 90), pal.leaf.lighter(0.1), pal.trunk);
    }
    x += rng.real(180, 420);
  }
}

// A house as house() draws it at x (its wall's left), standing on `ground`: the box, and its door.
void record_house(double x, double ground, double w, double h) {
  const double wall_h = h * 0.58, dw = w * 0.2;
  record("house", x - w * 0.1, ground - h, x + w * 1.1, ground, x + w * 0.15 + dw / 2, ground - wall_h * 0.31,
         wall_h * 0.62 / 100);
}

// Layer 2: houses and trees (or palms and huts, or snowy pines) in front of the rear track.
void town_layer(Piece& p, Variant v, Rng& rng) {
  const Palette pal = palette(v);
  Svg& s = p.svg;
  const double ground = p.Y(-0.1);
  const double limit = p.Y(2.02);  // nothing taller, so the rear train stays in view
  auto line = ridge(rng, ground, 6, -14, 22, 260, 520);
  // Objects first stand on the line, then the ground in front of them hides their feet.
  double x = rng.real(120, 260);
  std::vector<std::function<void()>> later;
  while (x < W - 260) {
    const double gy = height_at(line, x) + 6;
    const int kind = rng.below(10);
    double used = 0;
    if (v == Variant::Countryside) {
      if (kind < 4) {
        const double w = rng.real(110, 160), h = std::min(rng.real(120, 170), gy - limit);
        house(s, x, gy, w, h, kWalls[rng.below(5)], kRoofs[rng.below(6)], false, rng);
        record_house(x, gy, w, h);
        used = w;
      } else if (kind < 8) {
        const double h = std::min(rng.real(110, 190), gy - limit);
        round_tree(s, x + h * 0.35, gy, h, pal.leaf.mix(c(0x7acb4a), rng.real(0, 0.6)), pal.trunk);
        record("tree", x + h * 0.35 - h * 0.42, gy - h, x + h * 0.35 + h * 0.42, gy, x + h * 0.35,
               gy - h * 0.7, h / 150);
        used = h * 0.7;
      } else {
        const double h = std::min(rng.real(120, 180), gy - limit);
        pine(s, x + h * 0.3, gy, h, pal.leaf.darker(0.1), pal.trunk, false);
        record("tree", x + h * 0.3 - h * 0.45, gy - h * 1.05, x + h * 0.3 + h * 0.45, gy, x + h * 0.3,
               gy - h * 0.6, h / 150);
        used = h * 0.6;
      }
    } else if (v == Variant::Seaside) {
      if (kind < 4) {
        const double h = std::min(rng.real(150, 200), gy - limit);
        palm(s, x + 60, gy, h, rng);
        record("tree", x, gy - h, x + 120, gy, x + 60, gy - h * 0.85, h / 150);
        used = 120;
      } else if (kind < 7) {
        const double w = rng.real(80, 110);
        beach_hut(s, x, gy, w, rng.real(100, 130), kRoofs[rng.below(6)]);
        used = w;
      } else if (kind < 8) {
        lighthouse(s, x + 40, gy, std::min(200.0, gy - limit));
        used = 80;
      } else {
        parasol(s, x + 30, gy, rng.real(80, 100), kRoofs[rng.below(6)], c(0xffffff));
        used = 90;
      }
    } else {
      if (kind < 4) {
        const double w = rng.real(110, 150), h = std::min(rng.real(120, 160), gy - limit);
        house(s, x, gy, w, h, kWalls[rng.below(5)], kRoofs[rng.below(6)], true, rng);
        record_house(x, gy, w, h);
        used = w;
      } else if (kind < 8) {
        const double h = std::min(rng.real(120, 190), gy - limit);
        pine(s, x + h * 0.3, gy, h, pal.leaf, pal.trunk, true);
        record("tree", x + h * 0.3 - h * 0.45, gy - h * 1.05, x + h * 0.3 + h * 0.45, gy, x + h * 0.3,
               gy - h * 0.6, h / 150);
        used = h * 0.6;
      } else {
        snowman(s, x + 30, gy, rng.real(70, 90));
        used = 60;
      }
    }
    x += used + rng.real(20, 150);
  }
  fill_below(s, line, p.bottom(), Style::fill_of(pal.ground2));
  // A few flowers, shells or snow mounds on the ground.
  for (int k = 0; k < 24; ++k) {
    const double fx = rng.real(40, W - 40);
    const double fy = height_at(line, fx) + rng.real(14, 60);
    if (v == Variant::Countryside) {
      field_flower(s, fx, fy, 5, kRoofs[rng.below(6)]);
    } else if (v == Variant::Seaside) {
      s.ellipse(fx, fy, 7, 5, Style::fill_of(c(0xffc9b8)).outlined(c(0xe89a86), 1.2));
    } else {
      s.ellipse(fx, fy, 26, 8, Style::fill_of(c(0xffffff)));
    }
  }
}

// Layer 1: the ground behind the main track, with bushes and the poles of the overhead wire. Layer 1 alone
// sits 0.1 higher after its first wrap, so for a while its two pieces meet with a 0.1 step: nothing that
// runs on across the join may show. The grass line ends at both edges a little below the rail's top, behind
// the track that the road layer draws in front (its rail, ballast and embankment, opaque from the rail's top
// down), at either height; inside the piece it rises into low hills. The track itself and the overhead wire
// are drawn on the road layer (road_layer); the poles are drawn for the height after the wrap, 1.1.
void track_layer(Piece& p, Variant v, Rng& rng) {
  const Palette pal = palette(v);
  Svg& s = p.svg;
  const double lift = 0.1 * kPx;  // drawn for the height after the first wrap
  const double rail = p.Y(layout::kMainRailY) + lift;
  const double wire = p.Y(layout::kWireY) + lift;
  // Ground behind the track, with bushes; the poles carry the wire over the trains, their feet behind the
  // rail.
  auto back = ridge(rng, rail + kGrassEndBelowRail, 14, 18, 40, 160, 320);
  for (int k = 0; k < 8; ++k) {
    const double px = (k + 0.5) * W / 8;
    pole(s, px, rail + 4, wire);
  }
  for (int k = 0; k < 18; ++k) {
    const double bx = rng.real(80, W - 80);
    const double gy = height_at(back, bx) + 6;
    if (v == Variant::Snow) {
      s.ellipse(bx, gy - 8, rng.real(30, 50), 16, Style::fill_of(c(0xffffff)).outlined(c(0xd0def0), 1.6));
    } else {
      const double bw = rng.real(50, 80);
      bush(s, bx, gy, bw, pal.leaf.lighter(v == Variant::Seaside ? 0.1 : 0));
      record("bush", bx - bw / 2, gy - bw * 0.6, bx + bw / 2, gy, bx, gy - bw * 0.3, bw / 150);
    }
  }
  fill_below(s, back, p.bottom(), Style::fill_of(pal.ground1));
  if (v == Variant::Countryside) {
    for (int k = 0; k < 20; ++k) {
      const double fx = rng.real(30, W - 30);
      field_flower(s, fx, height_at(back, fx) + rng.real(4, 10), 4.5, kRoofs[rng.below(6)]);
    }
  }
}

// Layer 0: the main track on its embankment, the road the cars drive on, its kerbs, the pavement and a verge
// down to the screen's bottom edge.
void road_layer(Piece& p, Variant v, Rng& rng) {
  const Palette pal = palette(v);
  Svg& s = p.svg;
  const double top = p.Y(layout::kRoadTop), centre = p.Y(layout::kRoadCentre),
               bottom = p.Y(layout::kRoadBottom);
  const Colour asphalt = c(0x6b6f7a), kerb = c(0xdcdfe4);
  // What runs the whole width reaches a little past both edges, so that a picture's first and last columns
  // are wholly covered however it is scaled; and each band of the road runs on under the next one, so that
  // no row where two meet is left partly clear. The two pieces then meet without a faint column.
  auto band = [&](double y, double h, Colour col) { s.rect(-2, y, W + 4, h, Style::fill_of(col)); };
  constexpr double under = 3;  // how far a band runs on under the one drawn after it
  // The main track's rail, its top where the trains' wheels touch, and the overhead wire: lines that must
  // join across every piece, so they are drawn here and not on the track's own layer (track_layer). A plain
  // line looks the same at any scrolling rate. The track runs on an embankment above the road, high enough
  // that no vehicle in the far lanes reaches the train.
  const double rail = p.Y(layout::kMainRailY), wire = p.Y(layout::kWireY);
  band(wire - 1, 3, c(0x5b6270));
  const Colour ballast = v == Variant::Snow ? c(0xcfd6df) : c(0xb8a58a);
  const double bank_top = rail + 18;
  band(rail + 4, bank_top - rail - 4 + under, ballast);
  band(rail + 14, 4, ballast.darker(0.15));
  band(rail, 7, c(0x8d96a3));
  band(rail, 2.4, c(0xe6ebf0));
  // The embankment's grassy slope down to the road, a shade darker towards its foot.
  const Colour bank = pal.ground1;
  band(bank_top, top - 6 - bank_top + under, bank);
  band(bank_top, 3, bank.lighter(0.18));
  band(top - 22, 16, bank.darker(0.08));
  // Tufts and flowers on the slope, inside the piece.
  for (int k = 0; k < 40; ++k) {
    const double fx = rng.real(40, W - 40);
    const double fy = rng.real(bank_top + 14, top - 30);
    if (v == Variant::Snow) {
      s.ellipse(fx, fy, rng.real(20, 40), 6, Style::fill_of(c(0xffffff)).outlined(c(0xdce6f2), 1.2));
    } else if (v == Variant::Countryside && k % 3 == 0) {
      field_flower(s, fx, fy, 4.5, kRoofs[rng.below(6)]);
    } else {
      s.path(Path()
                 .move(fx - 8, fy + 6)
                 .line(fx - 3, fy - 6)
                 .line(fx, fy + 4)
                 .line(fx + 4, fy - 8)
                 .line(fx + 8, fy + 6),
             Style::line(bank.darker(0.18), 2.4));
    }
  }
  band(top - 6, 8 + under, kerb);
  band(top - 6, 2, c(0xf4f6f8));
  band(top + 2, bottom - top - 2 + under, asphalt);
  band(top + 6, 3, c(0xf4f4f4));
  band(bottom - 9, 3, c(0xf4f4f4));
  band(centre - 4, 3, c(0xffcf3f));
  band(centre + 2, 3, c(0xffcf3f));
  // Lane dashes, sixteen to a piece.
  const double lane = p.Y(-1.82);
  Path dashes;
  for (int k = 0; k < 16; ++k) dashes.move(k * W / 16 + 20, lane).line(k * W / 16 + 120, lane);
  s.path(dashes, Style::line(c(0xf4f4f4), 4));
  // Near kerb, pavement in 64 slabs, then the verge.
  const double pave_top = bottom + 8, pave_bottom = p.Y(-3.6);
  band(bottom, 8 + under, kerb);
  const Colour pave = v == Variant::Snow ? c(0xe6ecf3) : c(0xe8d9b5);
  band(pave_top, pave_bottom - pave_top + under, pave);
  // The joints between slabs, half a slab from each edge: the slabs at the join are as wide as the others.
  Path joints;
  for (int k = 0; k < 64; ++k)
    joints.move((k + 0.5) * W / 64, pave_top).line((k + 0.5) * W / 64, pave_bottom);
  s.path(joints, Style::line(pave.darker(0.12), 2));
  band((pave_top + pave_bottom) / 2 - 1, 2, pave.darker(0.12));
  band(pave_bottom, p.bottom() - pave_bottom, pal.ground0);
  if (v == Variant::Snow) {
    // Snow banks along both kerbs.
    std::vector<Pt> bank = ridge(rng, top - 4, 14, 4, 14, 80, 160);
    std::vector<Pt> poly = bank;
    poly.push_back({W, top + 2});
    poly.push_back({0, top + 2});
    s.polygon(poly, Style::fill_of(c(0xffffff)));
  }
  // Flowers, stones and bushes on the verge, inside the piece.
  for (int k = 0; k < 60; ++k) {
    const double fx = rng.real(40, W - 40);
    const double fy = rng.real(pave_bottom + 30, p.Y(kVergeSceneryBottom) - 40);
    const int kind = rng.below(4);
    if (v == Variant::Snow) {
      if (kind == 0 && k % 5 == 0) {
        snowman(s, fx, fy + 30, 70);
      } else if (kind == 0) {
        pine(s, fx, fy + 30, rng.real(60, 90), pal.leaf, pal.trunk, true);
      } else {
        s.ellipse(fx, fy, rng.real(30, 60), 12, Style::fill_of(c(0xffffff)).outlined(c(0xdce6f2), 1.6));
      }
    } else if (v == Variant::Seaside && kind < 2) {
      s.ellipse(fx, fy, 10, 7, Style::fill_of(c(0xffc9b8)).outlined(c(0xe89a86), 1.4));
      s.line(fx - 5, fy - 3, fx, fy + 5, Style::line(c(0xe89a86), 1.2));
    } else if (kind == 0) {
      bush(s, fx, fy + 20, rng.real(70, 110), pal.leaf);
    } else if (kind == 1) {
      tulip(s, fx, fy, 36, kRoofs[rng.below(6)]);
    } else {
      field_flower(s, fx, fy, 7, kRoofs[rng.below(6)]);
    }
  }
}

// Plain colour beyond the sky and the verge, for screens taller than the layers (a tablet held upright): a
// box of the reference view's size (the sky's width, the pieces' width for the ground), stretched with the
// screen by its object.
std::string plain_fill(double width, Colour colour) {
  const int w = static_cast<int>(std::lround(width * kPx)), h = static_cast<int>(std::lround(10 * kPx));
  Svg s(w, h);
  s.rect(0, 0, w, h, Style::fill_of(colour));
  return s.str();
}

std::string sky(Variant v) {
  const Palette pal = palette(v);
  const int w = static_cast<int>(std::lround(kSkyWidth * kPx)),
            h = static_cast<int>(std::lround(kSkyHeight * kPx));
  Svg s(w, h);
  const double top = kSkyCentre + kSkyHeight / 2;
  auto Y = [&](double world) { return (top - world) * kPx; };
  const double g0 = Y(kSkyGradientTop), g1 = Y(kSkyGradientBottom);
  s.rect(0, 0, w, g0 + 1, Style::fill_of(pal.sky_top));
  bands(s, 0, g0, w, g1 - g0, pal.sky_top, pal.sky_bottom, 48);
  s.rect(0, g1 - 1, w, h - g1 + 1, Style::fill_of(pal.sky_bottom));
  auto X = [&](double world) { return w / 2.0 + world * kPx; };
  Rng rng("sky", static_cast<uint64_t>(v));
  // The sun, upper left of the view.
  const Colour sun = v == Variant::Snow ? c(0xfff6c8) : c(0xffe066);
  s.circle(X(-6.2), Y(4.2), 78, Style::fill_of(sun).faded(0.35));
  s.circle(X(-6.2), Y(4.2), 58, Style::fill_of(sun));
  record("sun", X(-6.2) - 78, Y(4.2) - 78, X(-6.2) + 78, Y(4.2) + 78, X(-6.2), Y(4.2));
  for (int k = 0; k < 7; ++k) {
    const double cx = X(rng.real(-15, 15)), cy = Y(rng.real(3.3, 4.1));
    const double cw = rng.real(160, 300);
    cloud(s, cx, cy, cw, c(0xffffff));
    record("cloud", cx, cy - cw * 0.47, cx + cw, cy, cx + cw * 0.5, cy - cw * 0.22, cw / 200);
  }
  if (v == Variant::Seaside) {
    for (int k = 0; k < 5; ++k) {
      const double gx = X(rng.real(-8, 8)), gy = Y(rng.real(3.2, 4.6));
      s.path(Path().move(gx - 14, gy).quad(gx - 7, gy - 8, gx, gy).quad(gx + 7, gy - 8, gx + 14, gy),
             Style::line(c(0x5b6270), 2.6));
    }
  }
  if (v == Variant::Snow) {
    for (int k = 0; k < 90; ++k) {
      s.circle(rng.real(0, w), rng.real(0, Y(1.5)), rng.real(3, 7), Style::fill_of(c(0xffffff)).faded(0.85));
    }
  }
  // High clouds, above a 16:9 view: the taller screens (4:3) show them.
  for (int k = 0; k < 9; ++k) {
    const double cx = X(-17.5 + k * 3.9 + rng.real(0, 0.8)), cy = Y(rng.real(5.6, 5.9));
    const double cw = rng.real(200, 280);
    cloud(s, cx, cy, cw, c(0xffffff));
    record("cloud", cx, cy - cw * 0.47, cx + cw, cy, cx + cw * 0.5, cy - cw * 0.22, cw / 200);
  }
  return s.str();
}

const char* variant_name(Variant v) {
  switch (v) {
    case Variant::Countryside:
      return "countryside";
    case Variant::Seaside:
      return "seaside";
    case Variant::Snow:
      return "snowy town";
  }
  return "";
}

const char* const kLayerAbout[6] = {
    "road with lanes and kerbs, pavement and verge (nearest)",
    "ground behind the main track: grass, bushes and the poles of the overhead wire",
    "houses and trees in front of the far track",
    "fields and the far track on its bank",
    "far hills",
    "mountains (farthest)",
};

}  // namespace

namespace {

// What each kind of thing does when tapped: its sound and the effect drawn over it, which rises by `rise`.
struct ThingAnswer {
  const char* kind;
  const char* clip;
  const char* effect;
  double rise;
};
const ThingAnswer kThingAnswers[] = {
    {"house", "door_open", "fx_door_open", 0},          {"tree", "tree_rustle", "fx_tree_leaves", 0},
    {"bush", "tree_rustle", "fx_tree_leaves", 0},       {"sun", "sun_smile", "fx_sun_smile", 0},
    {"cloud", "cloud_puff", "fx_cloud_puff", 0},        {"mountain", "hill_birds", "fx_hill_birds", 1},
    {"hill", "hill_birds", "fx_hill_birds", 1},         {"field", "hill_birds", "fx_hill_birds", 1},
    {"grass", "tree_rustle", "fx_bank_butterfly", 0.8}, {"bank", "tree_rustle", "fx_bank_butterfly", 0.8},
};

// Regions across a whole piece of h px, `width` px each, from `bottom` up to `top` (world units from the
// piece's centre), or up to the highest point of `outlines` over each region when there are any: what
// fills the piece from its outline down, as a hill or the sea does.
void region_band(std::vector<ThingBox>& out, const char* kind, double h, double bottom, double top,
                 double width, const std::vector<std::vector<Pt>>& outlines, double effect_scale) {
  const int n = static_cast<int>(std::lround(W / width));
  for (int k = 0; k < n; ++k) {
    const double x0 = k * W / n, x1 = (k + 1) * W / n;
    double y0 = h / 2 - top * kPx;
    if (!outlines.empty()) {
      y0 = 1e9;
      for (const std::vector<Pt>& line : outlines)
        for (double x = x0; x <= x1 + 0.5; x += 10) y0 = std::min(y0, height_at(line, std::min(x, W)));
    }
    const double y1 = h / 2 - bottom * kPx;
    out.push_back({kind, x0, y0, x1, y1, (x0 + x1) / 2, y0 + 20, effect_scale});
  }
}

}  // namespace

std::string landscape_things() {
  auto num = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", std::fabs(v) < 0.005 ? 0.0 : v);
    return std::string(b);
  };
  std::ostringstream o;
  o << "{\"templates\": [";
  bool first_template = true;
  // One template of tap regions: boxes in world units from the centre of the picture they lie on. `lowest` is
  // the height (from the centre) under which the nearer layers hide what the picture draws.
  auto emit = [&](const std::string& id, const std::vector<ThingBox>& things, double w, double h,
                  double lowest) {
    o << (first_template ? "\n" : ",\n") << "  {\"id\": \"" << id
      << "\", \"root\": {\"name\": \"things\", \"children\": [";
    first_template = false;
    bool first = true;
    for (const ThingBox& t : things) {
      const ThingAnswer* a = nullptr;
      for (const ThingAnswer& k : kThingAnswers)
        if (t.kind == k.kind) a = &k;
      if (!a) continue;
      const double x0 = (t.x0 - w / 2) / kPx, x1 = (t.x1 - w / 2) / kPx;
      const double y1 = (h / 2 - t.y0) / kPx, y0 = std::max((h / 2 - t.y1) / kPx, lowest);
      if (y1 - y0 < 0.2) continue;
      const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
      const double ex = (t.fx - w / 2) / kPx - cx, ey = (h / 2 - t.fy) / kPx - cy;
      o << (first ? "\n" : ",\n") << "    {\"name\": \"" << t.kind << "\", \"position\": [" << num(cx) << ", "
        << num(cy) << "], \"audio\": {\"volume\": 0.8}, \"tap\": {\"size\": [" << num(x1 - x0) << ", "
        << num(y1 - y0) << "], \"method\": \"onClickAct\"}, \"behaviours\": [{\"class\": \"landscape_tap\", "
        << "\"fields\": {\"se\": \"" << a->clip << "\", \"effect\": \"" << a->effect << "\"";
      if (num(ex) != "0.00") o << ", \"effect_x\": " << num(ex);
      if (num(ey) != "0.00") o << ", \"effect_y\": " << num(ey);
      if (num(t.fscale) != "1.00") o << ", \"effect_scale\": " << num(t.fscale);
      if (a->rise != 0) o << ", \"effect_rise\": " << num(a->rise);
      o << "}}]}";
      first = false;
    }
    o << "\n  ]}}";
  };
  // The flat bands are the same on every piece of every variant: one template each.
  struct Flat {
    const char* id;
    const char* kind;
    int layer;
    double bottom, top;  // world heights
    double effect_scale;
  };
  // Layer 1 is drawn for its height after the first wrap (1.1) and first sits 0.1 lower: its grass runs from
  // the rail at the higher place up to the houses' feet at the lower one.
  const Flat flats[] = {
      {"things_fields", "field", 3, 1.2, layout::kRearRailY - 0.06, 1.5},
      {"things_grass", "grass", 1, layout::kMainRailY, 0.05 + 0.1, 1},
      {"things_bank", "bank", 0, layout::kRoadTop + 0.05, -0.5, 1},
  };
  for (const Flat& f : flats) {
    const LayerSpec& spec = kLayers[f.layer];
    const double c = f.layer == 1 ? spec.centre + 0.1 : spec.centre;
    const double h = std::lround(spec.height * kPx);
    std::vector<ThingBox> things;
    region_band(things, f.kind, h, f.bottom - c, f.top - c, 200, {}, f.effect_scale);
    emit(f.id, things, W, h, -100);
  }
  using Draw = void (*)(Piece&, Variant, Rng&);
  const Draw draws[6] = {road_layer, track_layer, town_layer, field_layer, hill_layer, far_layer};
  for (int vi = 0; vi < 3; ++vi) {
    const Variant v = static_cast<Variant>(vi);
    for (int layer : {5, 4, 2, 1}) {
      for (int piece = 1; piece <= 2; ++piece) {
        const LayerSpec& spec = kLayers[layer];
        std::vector<ThingBox> things;
        std::vector<std::vector<Pt>> outlines;
        g_things = &things;
        g_outlines = &outlines;
        Piece p(spec);
        Rng rng("landscape", static_cast<uint64_t>(vi * 100 + layer * 10 + piece));
        draws[layer](p, v, rng);
        g_things = nullptr;
        g_outlines = nullptr;
        const double h = p.svg.height(), c = spec.centre;
        double lowest = -100;
        if (layer == 5)  // down to the far track, where the hills stand in front
          region_band(things, "mountain", h, layout::kRearRailY - c, 0, 200, outlines, 1.5);
        if (layer == 4)  // down to the far track's bank
          region_band(things, "hill", h, layout::kRearRailY - 0.06 - c, 0, 200, outlines, 1.5);
        if (layer == 2)
          lowest = layout::kMainRailY + 0.35 - c;               // the main track's ground hides what is lower
        if (layer == 1) lowest = layout::kMainRailY - 0.1 - c;  // drawn 0.1 higher: the rail hides the rest
        emit("things_" + std::string(spec.tag) + "_" + std::to_string(piece) + "_v" + std::to_string(vi),
             things, W, h, lowest);
      }
    }
    std::vector<ThingBox> things;
    g_things = &things;
    sky(v);
    g_things = nullptr;
    emit("things_sky_v" + std::to_string(vi), things, kSkyWidth * kPx, kSkyHeight * kPx, -100);
  }
  o << "\n]}\n";
  return o.str();
}

void add_landscapes(std::vector<ArtPiece>& out) {
  using Draw = void (*)(Piece&, Variant, Rng&);
  const Draw draws[6] = {road_layer, track_layer, town_layer, field_layer, hill_layer, far_layer};
  for (int vi = 0; vi < 3; ++vi) {
    const Variant v = static_cast<Variant>(vi);
    for (int layer = 5; layer >= 0; --layer) {
      for (int piece = 1; piece <= 2; ++piece) {
        const LayerSpec& spec = kLayers[layer];
        std::string about = std::string(variant_name(v)) + ", layer " + std::to_string(layer) + " piece " +
                            std::to_string(piece) + ": " + kLayerAbout[layer];
        if (v == Variant::Seaside && layer == 5)
          about = "seaside, layer 5 piece " + std::to_string(piece) + ": open sea and islands (farthest)";
        if (v == Variant::Seaside && layer == 4)
          about = "seaside, layer 4 piece " + std::to_string(piece) + ": sea with sailing boats";
        char name[64];
        std::snprintf(name, sizeof name, "landscape/v%d/%s_%d", vi, spec.tag, piece);
        out.push_back({name, about, [=] {
                         Piece p(spec);
                         Rng rng("landscape", static_cast<uint64_t>(vi * 100 + layer * 10 + piece));
                         draws[layer](p, v, rng);
                         return p.svg.str();
                       }});
      }
    }
    out.push_back({"landscape/v" + std::to_string(vi) + "/sky",
                   std::string(variant_name(v)) + ": sky behind everything, 36 x 16.4 units",
                   [v] { return sky(v); }});
    out.push_back(
        {"landscape/v" + std::to_string(vi) + "/sky_above",
         std::string(variant_name(v)) + ": the sky's top colour above it on tall screens, 17.78 x 10",
         [v] { return plain_fill(17.78, palette(v).sky_top); }});
    out.push_back({"landscape/v" + std::to_string(vi) + "/ground_below",
                   std::string(variant_name(v)) + ": the verge's colour below it on tall screens, 31.97 x 10",
                   [v] { return plain_fill(kW / kPx, palette(v).ground0); }});
  }
}

}  // namespace artgen
