/*
 * Builds the SVG art for the conventional trains, in a large main-track version and a small
 * far-track one. An index becomes a TrainLook in conventional_look, plan turns that look into a
 * row of cars measured from the front at 0, and draw_conventional hands each car to the painter
 * for its vehicle type. Length queries and drawing share plan, so the canvas is sized from the
 * same layout that is painted. Later shapes cover earlier ones, so the order of calls inside a
 * painter decides what shows. Trains are drawn facing left, y grows downward, and heights are
 * measured up from the rail.
 */
#include "tools/artgen/train_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/layout.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

// Used by both plan and coupler. Widening it lengthens each train by the increase times the number
// of joints, which can push a long one past kMaxLength and shrink its cars.
constexpr double kCarGap = 8;       // between coupled cars, px
constexpr double kMaxLength = 960;  // a train stays under 9.6 units (plus margins)
// Applies to roofs painted by emu_car, coaches included; electric_loco has its own figure of 0.6.
constexpr double kRoofColourMix = 0.55;

// Body colours, one list per kind, eleven each so a kind never repeats a body colour.
const Colour kBodies[8][11] = {
    // Commuter
    {c(0xc8cfd8), c(0xf4f6f8), c(0xffd23f), c(0x5bc0eb), c(0x3cb371), c(0xff8c42), c(0xf2e3b3), c(0xff9ebb),
     c(0xe94f4f), c(0xb9a7e8), c(0x9de0c5)},
    // Express
    {c(0xf7f7f2), c(0xf6e7c1), c(0xd94848), c(0x2f6fb5), c(0x2e9e6a), c(0x8a5cc7), c(0x24407a), c(0xff9a3c),
     c(0xe3b23c), c(0xff8fb1), c(0x49b9c9)},
    // Steam (locomotive)
    {c(0x3b3b48), c(0x2f6b4f), c(0x8e2f3a), c(0x2c5aa0), c(0xd0453b), c(0x4f4a5e), c(0x3f8a4c), c(0x6b4a3a),
     c(0x5f6b7a), c(0x6a4c93), c(0x1f7a7a)},
    // Tram
    {c(0x46a35e), c(0xe04f4f), c(0xf5c542), c(0x3d7fd1), c(0xf28c28), c(0xf48fb1), c(0x26a69a), c(0xf1e0b0),
     c(0x9a6fd0), c(0x9ccc65), c(0xf5f5f5)},
    // Electric locomotive
    {c(0xc9423f), c(0x3f6fb5), c(0x3f8f5a), c(0x3b3b48), c(0x7a4b36), c(0xc0c7d0), c(0xee7d2d), c(0xe56f9a),
     c(0x7b5cc4), c(0xf2c230), c(0x2a9d8f)},
    // Railcar
    {c(0xf3e2b8), c(0xf7d046), c(0x5aa86b), c(0xf28b3a), c(0xf7f7f7), c(0x4d8fd6), c(0xf6a5c0), c(0xa8e0c8),
     c(0xd94f4f), c(0xb8d85a), c(0xc2b0ea)},
    // Double-deck
    {c(0xcdd4dc), c(0xf7f7f7), c(0xf1e3bd), c(0x4f86d8), c(0x4bae6e), c(0xf59a45), c(0xf8d24a), c(0xe25a5a),
     c(0x9b76d6), c(0xf6a3c4), c(0x6cc6ee)},
    // Diesel locomotive
    {c(0xe86a2c), c(0xd94040), c(0x3f6fb5), c(0x3e9a5c), c(0xf0c02e), c(0x3b3b48), c(0x7d5bc6), c(0x22998c),
     c(0x8a5a3b), c(0xee7fa8), c(0xe9ecef)},
};

// The order matters, because contrasting starts at a computed position and walks forward. The
// count of 12 is repeated in that function's loop and modulo, so a change of size has to be made
// there too.
const Colour kStripes[12] = {c(0xe63946), c(0xff8c1a), c(0xffcc00), c(0x2fb35a), c(0x8bd346), c(0x35b6f0),
                             c(0x2f5fd0), c(0x1f3a70), c(0x8e5cd9), c(0xff6fa5), c(0x8b5a3c), c(0xf8f8f8)};

// Coaches behind a locomotive.
const Colour kCoaches[11] = {c(0x2a3f8f), c(0x9a5b3b), c(0x3f7f55), c(0xf0e0b8), c(0x4a78c8), c(0x8e2f3a),
                             c(0x6c7a89), c(0xd6dbe1), c(0x2f8f8f), c(0xe8b04a), c(0x7a4fa0)};

// Sums the differences of the three channels, so identical colours give 0 and black against white
// gives 765. It is a cheap measure that ignores how the eye weighs red, green and blue.
int distance(Colour a, Colour b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A stripe colour from the list that stands out against the body.
Colour contrasting(Colour body, int start) {
  // Walks the list once from start, wrapping at the end, and takes the first colour more than 200
  // away. For body f7f7f7 and start 11, f8f8f8 is only 3 away and is passed over, then e63946 at
  // 17 + 190 + 177 = 384 is taken. start must not be negative, since it feeds an array subscript.
  for (int k = 0; k < 12; ++k) {
    const Colour s = kStripes[(start + k) % 12];
    if (distance(s, body) > 200) return s;
  }
  // Reached when no stripe is far enough from the body; the starting colour is used, so the caller
  // gets a colour in every case.
  return kStripes[start % 12];
}

// Vertical layout of one car in picture pixels. top is the smaller number because y grows
// downward, and win_top is an absolute y, not an offset from top.
struct Frame {
  double top, bottom;  // body top and bottom
  double win_top, win_h;
};

// Heights depend on the kind alone, which keeps the cars of one train level. DoubleDeck gives just
// its upper window row here: it spans rail - 98 to rail - 74, and emu_car adds the lower row 12 px
// further down, from rail - 62 to rail - 38.
Frame frame_for(TrainKind kind, double rail) {
  switch (kind) {
    case TrainKind::Tram:
      return {rail - 90, rail - 10, rail - 70, 34};
    case TrainKind::DoubleDeck:
      return {rail - 112, rail - 20, rail - 98, 24};
    case TrainKind::Express:
      return {rail - 98, rail - 20, rail - 78, 28};
    case TrainKind::Railcar:
      return {rail - 94, rail - 20, rail - 76, 28};
    default:
      return {rail - 96, rail - 20, rail - 78, 28};
  }
}

// The outline of one cab end, from the bottom corner up to the roof, as offsets inward from the end.
struct EndPoint {
  double dx, dy_from_top,
      radius;  // dy measured down from the body top; a negative value counts up from bottom
};

// Points run from the bottom corner to the roof, and both body_outline and end_inset depend on
// that order. dx is the distance inward from the car's end, so one profile serves the left and
// right ends. cab_glass and lamps hold coordinates fitted to these shapes by hand, so altering a
// nose means adjusting them as well.
std::vector<EndPoint> end_profile(Nose nose, double height) {
  const double b = height;  // bottom, measured from the top
  switch (nose) {
    case Nose::Plain:
      return {{0, b, 5}, {0, 0, 10}};
    case Nose::Flat:
      return {{0, b, 8}, {0, 0, 18}};
    case Nose::Gangway:
      return {{0, b, 8}, {0, 0, 14}};
    case Nose::Slant:
      return {{0, b, 8}, {0, 48, 10}, {24, 0, 12}};
    case Nose::Round:
      return {{2, b, 12}, {0, 50, 26}, {32, 0, 36}};
    case Nose::Bonnet:
      return {{0, b, 10}, {0, 60, 12}, {30, 46, 16}, {46, 6, 10}, {58, 0, 12}};
  }
  return {{0, b, 5}, {0, 0, 10}};
}

// How far the end's outline lies inside the end at a height y below the top (for stripes and windows).
double end_inset(Nose nose, double height, double y) {
  const auto prof = end_profile(nose, height);
  double inset = 0;
  for (size_t i = 0; i + 1 < prof.size(); ++i) {
    const EndPoint a = prof[i], b = prof[i + 1];
    const double y0 = std::max(a.dy_from_top, b.dy_from_top), y1 = std::min(a.dy_from_top, b.dy_from_top);
    // The y0 > y1 test leaves out level segments, which would divide by zero below. At a shared
    // corner both neighbours match and the larger inset wins.
    if (y <= y0 && y >= y1 && y0 > y1) {
      const double t = (y - a.dy_from_top) / (b.dy_from_top - a.dy_from_top);
      inset = std::max(inset, a.dx + (b.dx - a.dx) * t);
    }
  }
  // Above the body top no segment matches, so the inset of the roof corner is used.
  if (y < 0) inset = prof.back().dx;
  // The profile has sharp corners while the painted outline is rounded. The extra margin keeps
  // stripes and roof off the curve, and Round gets the most because its radii are the largest.
  return inset + (nose == Nose::Round ? 10 : nose == Nose::Plain ? 2 : 5);
}

// Joins the two end profiles into one closed polygon: up the left end, across the roof, down the
// right end. pts and radius are parallel lists, so each push to one needs a push to the other.
Path body_outline(double x, double len, double top, double bottom, Nose left, Nose right) {
  std::vector<Pt> pts;
  std::vector<double> radius;
  const double h = bottom - top;
  for (const EndPoint& e : end_profile(left, h)) {
    pts.push_back({x + e.dx, top + e.dy_from_top});
    radius.push_back(e.radius);
  }
  auto rp = end_profile(right, h);
  // The right profile is also listed bottom to top; without the reversal the outline would cross
  // itself.
  std::reverse(rp.begin(), rp.end());
  for (const EndPoint& e : rp) {
    pts.push_back({x + len - e.dx, top + e.dy_from_top});
    radius.push_back(e.radius);
  }
  return rounded_polygon(pts, radius);
}

// Mirrors a shape drawn for a left cab onto the right end of a car.
std::vector<Pt> at_end(const std::vector<Pt>& pts, double x, double len, bool right) {
  if (!right) return pts;
  std::vector<Pt> out;
  for (const Pt& p : pts) out.push_back({2 * x + len - p.x, p.y});
  return out;
}

void train_glass(Svg& svg, const Path& p, Detail detail, bool dark = false) {
  const Colour g = dark ? Colour::hex(0x86c3ea) : pal::kGlass;
  svg.path(p, Style::fill_of(g).outlined(pal::kGlassDark, detail == Detail::Full ? 1.6 : 1.2));
}

void window(Svg& svg, double x, double y, double w, double h, double r, Detail detail) {
  // The first two corners take the full radius and the other two are capped at 4, so a
  // round-topped window keeps a nearly square sill.
  train_glass(svg, rounded_rect(x, y, w, h, r, r, std::min(r, 4.0), std::min(r, 4.0)), detail);
  // The glint is left out of simple drawings and of panes 10 px wide or less, where the stroke
  // would fill the glass.
  if (detail == Detail::Full && w > 10) {
    svg.line(x + w * 0.25, y + h * 0.7, x + w * 0.55, y + h * 0.25, Style::line(pal::kWhite, 2.2).faded(0.8));
  }
}

// Shapes are written for the left cab and mirrored for the right. They follow the nose outline: a
// Slant end lies 18 px in at 12 px below the top, and its glass corner there is at 22, leaving 4
// px of body as a frame. A Plain end has no cab and returns before drawing.
void cab_glass(Svg& svg, Nose nose, double x, double len, double top, bool right, Detail detail) {
  std::vector<Pt> pts;
  switch (nose) {
    case Nose::Plain:
      return;
    case Nose::Flat:
    case Nose::Gangway:
      pts = {{x + 5, top + 16}, {x + 28, top + 16}, {x + 28, top + 46}, {x + 5, top + 46}};
      break;
    case Nose::Slant:
      pts = {{x + 6, top + 46}, {x + 22, top + 12}, {x + 40, top + 12}, {x + 40, top + 46}};
      break;
    case Nose::Round:
      pts = {
          {x + 8, top + 46}, {x + 12, top + 26}, {x + 30, top + 12}, {x + 48, top + 12}, {x + 48, top + 46}};
      break;
    case Nose::Bonnet:
      pts = {{x + 36, top + 42}, {x + 46, top + 12}, {x + 66, top + 12}, {x + 66, top + 42}};
      break;
  }
  train_glass(svg, rounded_polygon(at_end(pts, x, len, right), {5}), detail, true);
}

void lamps(Svg& svg, Nose nose, double x, double len, double top, double bottom, bool right, bool front) {
  const Colour lamp = front ? pal::kLamp : pal::kTailLamp;
  // The usual place is low on the cab front. A Bonnet lamp is measured from the top instead, so
  // that it stays just under the corner of the hood at 60.
  double lx = x + 9, ly = bottom - 16;
  if (nose == Nose::Bonnet) {
    lx = x + 14;
    ly = top + 64;
  }
  if (right) lx = 2 * x + len - lx;
  svg.ellipse(lx, ly, 4.5, 6, Style::fill_of(lamp).outlined(lamp.darker(0.4), 1.4));
}

// Starts 3 px above the body's lower edge so that no gap opens between them, and stops 6 px above
// the rail.
void skirt(Svg& svg, double x, double len, double bottom, double rail, bool right) {
  std::vector<Pt> pts = {{x + 3, bottom - 3}, {x + 30, bottom - 3}, {x + 30, rail - 6}, {x + 10, rail - 6}};
  svg.path(rounded_polygon(at_end(pts, x, len, right), {3}), Style::fill_of(Colour::hex(0x5b6270)));
}

}  // namespace

// Centres the wheels on cx, with 2.1 radii between axles so neighbours stay a tenth of a radius
// apart. Two wheels of radius 11 sit 11.55 px either side of cx under a frame 51.1 px wide. wheels
// must be at least 1, and the frame is painted first so the wheels cover its lower part.
void draw_bogie(Svg& svg, double cx, double rail, double r, int wheels, Detail detail) {
  const double spacing = r * 2.1;
  const double span = spacing * (wheels - 1);
  svg.rect(cx - span / 2 - r - 3, rail - r * 2 - 4, span + 2 * r + 6, r + 4,
           Style::fill_of(Colour::hex(0x4a4f5c)), 4);
  for (int k = 0; k < wheels; ++k) {
    const double wx = cx - span / 2 + k * spacing;
    if (detail == Detail::Full) {
      wheel(svg, wx, rail - r, r, Colour::hex(0xaab2bd));
    } else {
      svg.circle(wx, rail - r, r, Style::fill_of(pal::kTyre));
    }
  }
}

void draw_pantograph(Svg& svg, double x, double roof, bool single_arm) {
  const Style s = Style::line(Colour::hex(0x555a66), 2.4);
  // The head reaches up to the overhead wire at the top of the picture, never past it.
  const double h = std::min(25.0, roof - 2);
  svg.rect(x - 10, roof - 4, 20, 5, Style::fill_of(Colour::hex(0x6b7280)), 2);
  if (single_arm) {
    svg.polyline({{x - 8, roof - 3}, {x + 8, roof - h * 0.6}, {x - 6, roof - h}}, s);
    svg.line(x - 16, roof - h, x + 4, roof - h, Style::line(Colour::hex(0x555a66), 3));
  } else {
    svg.polygon({{x, roof - 3}, {x - 11, roof - h * 0.56}, {x, roof - h}, {x + 11, roof - h * 0.56}}, s);
    svg.line(x - 13, roof - h, x + 13, roof - h, Style::line(Colour::hex(0x555a66), 3));
  }
}

namespace {

// One vehicle of a train. In a Plan, x counts from the train's front; draw_conventional adds the
// picture offset to a copy before painting. emu_car picks its right-hand lamp from the nose and
// does not read tail, which matters for coaches, whose ends are both Plain.
struct Car {
  double x, len;
  Nose left, right;
  bool front, tail;  // the leading cab (headlight) and the trailing cab (tail lamp)
  bool pantograph;
};

void stripes(Svg& svg, const TrainLook& look, const Car& car, const Frame& f, Colour stripe, Colour stripe2) {
  const double h = f.bottom - f.top;
  auto band = [&](double y, double bh, Colour col) {
    // A band has straight ends, so each side takes the larger inset of the band's top and bottom
    // edges. A sloping nose lies further in at the top, and using the lower edge alone would let
    // the upper corner stick out past the body.
    const double l = std::max(end_inset(car.left, h, y - f.top), end_inset(car.left, h, y + bh - f.top));
    const double r = std::max(end_inset(car.right, h, y - f.top), end_inset(car.right, h, y + bh - f.top));
    // On a car too short for the insets the width could go to zero or below, so such a band is
    // dropped.
    if (car.len - l - r > 4)
      svg.rect(car.x + l, y, car.len - l - r, bh, Style::fill_of(col), std::min(3.0, bh / 2));
  };
  const double wb = f.win_top + f.win_h;
  switch (look.stripe_style) {
    case Stripe::WindowBand:
      band(f.win_top - 6, f.win_h + 12, stripe);
      band(wb + 12, 4, stripe2);
      break;
    case Stripe::BelowWindow:
      band(wb + 7, 10, stripe);
      band(wb + 20, 4, stripe2);
      break;
    case Stripe::TwinLines:
      band(f.win_top - 9, 5, stripe);
      band(wb + 6, 5, stripe);
      band(wb + 14, 3, stripe2);
      break;
    case Stripe::LowerTwoTone:
      // The height is chosen so the band ends 3 px above the body's lower edge. For a Tram, wb is
      // rail - 36, so it covers rail - 30 to rail - 13 with the body ending at rail - 10.
      band(wb + 6, f.bottom - wb - 9, stripe);
      band(wb + 3, 3, stripe2);
      break;
    case Stripe::Roofline:
      band(f.top + 5, 7, stripe);
      band(f.bottom - 15, 8, stripe);
      band(f.bottom - 20, 3, stripe2);
      break;
  }
}

// The 22 px width is repeated in emu_car, where doors are placed and window gaps are cut, so the
// numbers have to change together.
void train_door(Svg& svg, double x, const Frame& f, Colour body, Detail detail) {
  const double w = 22;
  svg.rect(x, f.top + 12, w, f.bottom - f.top - 15,
           Style::fill_of(body.darker(0.06)).outlined(body.darker(0.4), 1.4), 3);
  if (detail == Detail::Full) {
    window(svg, x + 4, f.win_top, 14, f.win_h - 2, 3, detail);
    svg.line(x + w / 2, f.win_top + f.win_h + 2, x + w / 2, f.bottom - 6, Style::line(body.darker(0.3), 1.2));
  }
}

// Windows spread evenly over [a, b].
void window_row(Svg& svg, const TrainLook& look, double a, double b, double y, double h, Detail detail) {
  const double span = b - a;
  // Callers pass spans that may be tiny or even negative, for instance where a door stands right
  // at the end of the window zone. Those draw nothing.
  if (span < 14) return;
  if (look.windows == Windows::Ribbon) {
    train_glass(svg, rounded_rect(a, y, span, h, 5, 5, 5, 5), detail);
    // Dividers come every 34 px and stop 10 px before the end, which avoids a sliver of glass
    // beside the frame.
    for (double m = a + 34; m < b - 10; m += 34)
      svg.line(m, y + 1, m, y + h - 1, Style::line(pal::kGlassDark, 1.4));
    return;
  }
  const double want = look.windows == Windows::Panorama ? 44 : 30;
  // Rounds to the window count nearest the wanted width, then stretches the panes to fill the span
  // exactly. A span of 100 at 30 each gives 3 windows of (100 - 12) / 3 = 29.3 px. The minimum of
  // 1 also keeps the division below from using zero.
  const int n = std::max(1, static_cast<int>(std::round(span / want)));
  const double gap = 6;
  const double w = (span - gap * (n - 1)) / n;
  const double r = look.windows == Windows::RoundTop ? std::min(w, h) * 0.45 : 4;
  for (int k = 0; k < n; ++k) window(svg, a + k * (w + gap), y, w, h, r, detail);
}

// Paints one car from back to front: wheels, gangways, roof gear, body, stripes, doors, windows,
// then cab details. The order hides the feet of the roof gear and the tops of the wheels behind
// the body, and lets windows cover the stripes. Coaches come through here too, with an altered
// look.
void emu_car(Svg& svg, const TrainLook& look, const Car& car, double rail, Detail detail) {
  const Frame f = frame_for(look.kind, rail);
  const double h = f.bottom - f.top;
  const Colour body = look.body;
  const Colour roof = body.mix(Colour::hex(0x9aa3ad), kRoofColourMix);
  const bool tram = look.kind == TrainKind::Tram;

  // Running gear first; the body skirt hangs over the top of the wheels.
  const double wheel_r = tram ? 9 : 11;
  // Short cars keep the bogies at least 40 px from each end, and above about 235 px the 17 percent
  // takes over: a 300 px car puts them at 51.
  const double inset = std::max(40.0, car.len * 0.17);
  draw_bogie(svg, car.x + inset, rail, wheel_r, 2, detail);
  draw_bogie(svg, car.x + car.len - inset, rail, wheel_r, 2, detail);

  // The gangway plate reaches 4 px past the end, half of kCarGap, and its other 6 px lie under the
  // body painted later.
  if (car.left == Nose::Gangway)
    svg.rect(car.x - 4, f.top + 14, 10, h - 22, Style::fill_of(body.darker(0.25)), 3);
  if (car.right == Nose::Gangway)
    svg.rect(car.x + car.len - 6, f.top + 14, 10, h - 22, Style::fill_of(body.darker(0.25)), 3);

  // Roof and its equipment.
  const double roof_l = std::max(10.0, end_inset(car.left, h, 4) + 4);
  const double roof_r = std::max(10.0, end_inset(car.right, h, 4) + 4);
  svg.rect(car.x + roof_l, f.top - 5, car.len - roof_l - roof_r, 12, Style::fill_of(roof), 5);
  if (detail == Detail::Full && look.kind != TrainKind::Tram) {
    svg.rect(car.x + car.len / 2 - 18, f.top - 9, 36, 8, Style::fill_of(roof.darker(0.15)), 3);
  }
  if (look.kind == TrainKind::Railcar)
    svg.rect(car.x + car.len * 0.3, f.top - 11, 10, 10, Style::fill_of(Colour::hex(0x4a4f5c)), 2);
  if (car.pantograph)
    draw_pantograph(svg, car.x + car.len * 0.5, f.top - 4, look.kind == TrainKind::Tram || (car.x > 0));

  svg.path(body_outline(car.x, car.len, f.top, f.bottom, car.left, car.right),
           Style::fill_of(body).outlined(body.darker(0.42), detail == Detail::Full ? 2.6 : 2));
  Colour stripe2 = look.stripe2;
  stripes(svg, look, car, f, look.stripe, stripe2);

  // Doors and windows between the cab zones.
  const double lz = car.left == Nose::Plain ? 12 : (car.left == Nose::Bonnet ? 74 : 56);
  const double rz = car.right == Nose::Plain ? 12 : (car.right == Nose::Bonnet ? 74 : 56);
  const double a = car.x + lz, b = car.x + car.len - rz;
  int doors = 0;
  switch (look.kind) {
    case TrainKind::Commuter:
      doors = car.len > 190 ? 4 : 3;
      break;
    case TrainKind::Railcar:
    case TrainKind::DoubleDeck:
    case TrainKind::Tram:
      doors = 2;
      break;
    default:
      doors = 1;
      break;
  }
  std::vector<double> door_x;
  if (doors == 1) {
    // A single door goes at the front of a car with a Plain left end. A car with a cab there has
    // it at the rear instead, away from the driver's end.
    door_x.push_back(car.left == Nose::Plain ? a : b - 22);
  } else {
    const double step = (b - a) / doors;
    // Splits the zone into equal slots and centres a door in each; 11 is half the door width.
    for (int k = 0; k < doors; ++k) door_x.push_back(a + step * (k + 0.5) - 11);
  }
  const Colour door_colour = look.stripe_style == Stripe::WindowBand ? look.stripe : body;
  for (double dx : door_x) train_door(svg, dx, f, door_colour, detail);
  // Windows fill the spaces between doors.
  std::vector<double> edges = {a - 6};
  for (double dx : door_x) {
    edges.push_back(dx);
    edges.push_back(dx + 22);
  }
  edges.push_back(b + 6);
  for (size_t k = 0; k + 1 < edges.size(); k += 2) {
    const double wa = edges[k] + 6, wb = edges[k + 1] - 6;
    if (look.kind == TrainKind::DoubleDeck) {
      window_row(svg, look, wa, wb, f.win_top, f.win_h, detail);
      window_row(svg, look, wa, wb, f.win_top + f.win_h + 12, f.win_h, detail);
    } else {
      window_row(svg, look, wa, wb, f.win_top, f.win_h, detail);
    }
  }

  if (car.left != Nose::Plain) {
    cab_glass(svg, car.left, car.x, car.len, f.top, false, detail);
    lamps(svg, car.left, car.x, car.len, f.top, f.bottom, false, car.front);
    // Trams go without, since their bodies already reach down to 10 px above the rail.
    if (!tram) skirt(svg, car.x, car.len, f.bottom, rail, false);
  }
  if (car.right != Nose::Plain) {
    cab_glass(svg, car.right, car.x, car.len, f.top, true, detail);
    // The right end is the rear of the train, so it shows a tail lamp whatever car.front says.
    lamps(svg, car.right, car.x, car.len, f.top, f.bottom, true, false);
    if (!tram) skirt(svg, car.x, car.len, f.bottom, rail, true);
  }
  if (tram && detail == Detail::Full && car.front) {
    // The route sign over the windscreen.
    svg.rect(car.x + 14, f.top + 4, 30, 9, Style::fill_of(Colour::hex(0x3d3d4a)), 3);
    svg.rect(car.x + 17, f.top + 6.5, 14, 4, Style::fill_of(Colour::hex(0xffd54a)), 2);
  }
}

// x is the middle of the gap. The plate is 14 px wide across an 8 px gap, so 3 px go under each
// neighbour and no background shows at the joint.
void coupler(Svg& svg, double x, const Frame& f) {
  svg.rect(x - kCarGap / 2 - 3, f.top + 16, kCarGap + 6, f.bottom - f.top - 26,
           Style::fill_of(Colour::hex(0x4a4f5c)), 2);
}

void electric_loco(Svg& svg, const TrainLook& look, double x, double len, double rail, Detail detail) {
  // Has its own frame, with a slightly higher floor and shallower windows than frame_for gives for
  // this kind.
  const Frame f{rail - 96, rail - 22, rail - 78, 22};
  const Colour body = look.body;
  draw_bogie(svg, x + 52, rail, 12, 3, detail);
  draw_bogie(svg, x + len - 52, rail, 12, 3, detail);
  svg.rect(x + 10, f.top - 5, len - 20, 12, Style::fill_of(body.mix(Colour::hex(0x9aa3ad), 0.6)), 5);
  draw_pantograph(svg, x + 60, f.top - 4, false);
  draw_pantograph(svg, x + len - 60, f.top - 4, false);
  // plan marks the locomotive's ends Plain, so the nose comes from the look. Anything but Slant is
  // drawn Flat, because the glass and louvres are laid out for those two.
  const Nose nose = look.nose == Nose::Slant ? Nose::Slant : Nose::Flat;
  svg.path(body_outline(x, len, f.top, f.bottom, nose, nose),
           Style::fill_of(body).outlined(body.darker(0.42), detail == Detail::Full ? 2.6 : 2));
  // A light band along the lower body and louvres in the middle.
  svg.rect(x + 6, f.bottom - 20, len - 12, 8, Style::fill_of(look.stripe), 3);
  if (detail == Detail::Full) {
    for (int k = 0; k < 4; ++k) {
      // Four louvre panels share the length left after 70 px at each end. At len 226 the pitch is
      // 21.5 and each panel 13.5 wide, with slats at 4 and 10 px. The pitch is written out three
      // times and must stay the same in each.
      const double gx = x + 70 + k * (len - 140) / 4;
      svg.rect(gx, f.win_top, (len - 140) / 4 - 8, f.win_h, Style::fill_of(body.darker(0.18)), 3);
      for (double lx = gx + 4; lx < gx + (len - 140) / 4 - 10; lx += 6)
        svg.line(lx, f.win_top + 3, lx, f.win_top + f.win_h - 3, Style::line(body.darker(0.35), 1.4));
    }
  }
  cab_glass(svg, nose, x, len, f.top, false, detail);
  cab_glass(svg, nose, x, len, f.top, true, detail);
  // Only the front gets a lamp, as coaches are coupled behind.
  lamps(svg, nose, x, len, f.top, f.bottom, false, true);
  skirt(svg, x, len, f.bottom, rail, false);
  skirt(svg, x, len, f.bottom, rail, true);
}

void diesel_loco(Svg& svg, const TrainLook& look, double x, double len, double rail, Detail detail) {
  const double bottom = rail - 22;
  const double hood_top = rail - 66, cab_top = rail - 100;
  const Colour body = look.body;
  const Style st = Style::fill_of(body).outlined(body.darker(0.42), detail == Detail::Full ? 2.6 : 2);
  draw_bogie(svg, x + 48, rail, 12, 3, detail);
  draw_bogie(svg, x + len - 48, rail, 12, 3, detail);
  // The cab takes the middle 24 percent. At len 210 it runs from 79.8 to 130.2, and each of its
  // two windows is 25.2 - 12 = 13.2 px wide.
  const double cab_a = x + len * 0.38, cab_b = x + len * 0.62;
  // Exhaust stacks on the hoods.
  svg.rect(x + 40, hood_top - 8, 9, 10, Style::fill_of(Colour::hex(0x4a4f5c)), 2);
  svg.rect(x + len - 50, hood_top - 8, 9, 10, Style::fill_of(Colour::hex(0x4a4f5c)), 2);
  // The hood runs the whole length as one shape and the cab is painted over its middle. The stacks
  // came earlier, so the hood hides their lowest 2 px.
  svg.path(rounded_rect(x, hood_top, len, bottom - hood_top, 14, 14, 6, 6), st);
  svg.path(rounded_rect(cab_a, cab_top, cab_b - cab_a, bottom - cab_top, 12, 12, 4, 4), st);
  svg.rect(cab_a - 4, cab_top - 4, cab_b - cab_a + 8, 8, Style::fill_of(body.darker(0.3)), 4);
  window(svg, cab_a + 8, cab_top + 12, (cab_b - cab_a) / 2 - 12, 26, 5, detail);
  window(svg, cab_a + (cab_b - cab_a) / 2 + 4, cab_top + 12, (cab_b - cab_a) / 2 - 12, 26, 5, detail);
  // A white band and a hand rail.
  svg.rect(x + 4, bottom - 16, len - 8, 8, Style::fill_of(look.stripe), 3);
  if (detail == Detail::Full) {
    svg.line(x + 8, hood_top + 12, cab_a - 6, hood_top + 12, Style::line(pal::kWhite, 1.6));
    svg.line(cab_b + 6, hood_top + 12, x + len - 8, hood_top + 12, Style::line(pal::kWhite, 1.6));
    // Vents go on the front hood alone. The last ends at x + 76, just short of the cab at x + 79.8
    // on a 210 px locomotive, so a shorter body or a fourth vent would run into it.
    for (int k = 0; k < 3; ++k)
      svg.rect(x + 18 + k * 22, hood_top + 18, 14, 16, Style::fill_of(body.darker(0.2)), 3);
  }
  svg.ellipse(x + 8, hood_top + 16, 4.5, 6, Style::fill_of(pal::kLamp).outlined(pal::kLamp.darker(0.4), 1.4));
  skirt(svg, x, len, bottom, rail, false);
  skirt(svg, x, len, bottom, rail, true);
}

// Reuses emu_car by passing a copy of the look dressed as a plain Express car: that sets its
// frame, single door and window height. The caller's look is untouched.
void coach(Svg& svg, const TrainLook& look, double x, double len, double rail, bool tail, Detail detail) {
  Car car{x, len, Nose::Plain, Nose::Plain, false, tail, false};
  TrainLook cl = look;
  cl.kind = TrainKind::Express;
  cl.body = look.coach;
  // Dark coaches get near-white lines. Ones close to white take the locomotive's stripe colour,
  // since pale lines would vanish on them.
  cl.stripe = distance(look.coach, pal::kWhite) > 200 ? Colour::hex(0xf4f4f4) : look.stripe;
  cl.stripe2 = cl.stripe;
  cl.stripe_style = Stripe::TwinLines;
  cl.windows = Windows::Square;
  emu_car(svg, cl, car, rail, detail);
  if (tail) {
    const Frame f = frame_for(TrainKind::Express, rail);
    // Both ends are Plain, so emu_car draws no lamps; the last coach gets its tail lamp here,
    // placed as for a Flat end.
    lamps(svg, Nose::Flat, x, len, f.top, f.bottom, true, false);
  }
}

// Unlike the other locomotives this one takes no length. All offsets are fixed, and the cab roof
// ends at x + 180 + 76 = x + 256, the length plan reserves for it, so the two must change
// together.
void steam_loco(Svg& svg, const TrainLook& look, double x, double rail, Detail detail) {
  const Colour body = look.body;
  const Colour trim = look.stripe;
  const Style st =
      Style::fill_of(body).outlined(body.darker(0.5).mix(pal::kInk, 0.3), detail == Detail::Full ? 2.6 : 2);
  const double top = rail - 96;
  const double boiler_top = top + 26, boiler_bot = top + 70;
  // Smoke, drifting back from the chimney.
  if (detail == Detail::Full) {
    svg.circle(x + 64, top - 6, 9, Style::fill_of(Colour::hex(0xf1f3f6)).faded(0.9));
    svg.circle(x + 84, top - 14, 12, Style::fill_of(Colour::hex(0xe7eaee)).faded(0.85));
    svg.circle(x + 110, top - 18, 14, Style::fill_of(Colour::hex(0xdde1e6)).faded(0.75));
  }
  // Wheels: a small leading wheel and three big drivers joined by a rod.
  svg.circle(x + 36, rail - 10, 10, Style::fill_of(pal::kTyre));
  svg.circle(x + 36, rail - 10, 5, Style::fill_of(trim));
  const double dr = 22;
  // Driver centres are 48 px apart with a radius of 22, which leaves 4 px between the tyres. The
  // rod below takes its ends from this array and follows if the wheels move.
  const double wheels[3] = {x + 82, x + 130, x + 178};
  // Running board and cylinders sit behind the wheels.
  svg.rect(x + 14, boiler_bot, 190, 7, Style::fill_of(trim), 3);
  svg.rect(x + 40, boiler_bot + 4, 34, 22, Style::fill_of(body.lighter(0.1)).outlined(body.darker(0.5), 1.6),
           5);
  for (double wx : wheels) {
    svg.circle(wx, rail - dr, dr, Style::fill_of(pal::kTyre));
    svg.circle(wx, rail - dr, dr - 5, Style::fill_of(trim));
    if (detail == Detail::Full) {
      // Each line crosses the whole wheel, so four of them at 45 degree steps make eight spokes.
      for (int k = 0; k < 4; ++k) {
        const double a = k * 3.14159265 / 4;
        svg.line(wx - std::cos(a) * (dr - 6), rail - dr - std::sin(a) * (dr - 6), wx + std::cos(a) * (dr - 6),
                 rail - dr + std::sin(a) * (dr - 6), Style::line(trim.darker(0.35), 2));
      }
    }
    svg.circle(wx, rail - dr, 5, Style::fill_of(pal::kHub));
  }
  svg.rect(wheels[0] - 4, rail - dr + 6, wheels[2] - wheels[0] + 8, 6, Style::fill_of(Colour::hex(0xc7ccd3)),
           3);
  // Boiler, chimney, domes.
  svg.rect(x + 58, top + 2, 16, 26, Style::fill_of(body).outlined(body.darker(0.5), 2), 2);
  svg.rect(x + 54, top - 2, 24, 8, Style::fill_of(body.darker(0.15)).outlined(body.darker(0.5), 2), 3);
  svg.path(rounded_rect(x + 104, boiler_top - 14, 28, 18, 12, 12, 0, 0), st);
  svg.path(rounded_rect(x + 140, boiler_top - 10, 20, 14, 9, 9, 0, 0),
           Style::fill_of(pal::kGold).outlined(body.darker(0.5), 2));
  // Painted after the chimney and domes to cover their bases. It runs to x + 192, 6 px beyond the
  // front of the cab, which is painted later and hides the joint.
  svg.path(rounded_rect(x + 22, boiler_top, 170, boiler_bot - boiler_top, 18, 0, 0, 18), st);
  if (detail == Detail::Full) {
    for (double bx : {x + 70.0, x + 110.0, x + 150.0})
      svg.line(bx, boiler_top + 2, bx, boiler_bot - 2, Style::line(trim.lighter(0.2), 2.4));
  }
  // The smokebox door at the front, with a headlamp above it.
  svg.ellipse(x + 22, (boiler_top + boiler_bot) / 2, 8, 21,
              Style::fill_of(Colour::hex(0x7d8593)).outlined(pal::kInk, 1.8));
  svg.circle(x + 34, boiler_top - 6, 7, Style::fill_of(pal::kLamp).outlined(Colour::hex(0x6b7280), 2));
  // Cab.
  svg.path(rounded_rect(x + 186, top - 2, 64, rail - 28 - (top - 2), 6, 6, 4, 4), st);
  svg.rect(x + 180, top - 8, 76, 10, Style::fill_of(body.darker(0.25)), 5);
  window(svg, x + 200, top + 12, 34, 28, 6, detail);
  svg.rect(x + 186, rail - 44, 64, 8, Style::fill_of(trim), 3);
  // Cowcatcher.
  svg.polygon({{x + 2, rail - 3}, {x + 30, rail - 3}, {x + 30, boiler_bot + 4}, {x + 14, boiler_bot + 4}},
              Style::fill_of(trim.darker(0.2)).outlined(pal::kInk, 1.6));
}

void tender(Svg& svg, const TrainLook& look, double x, double len, double rail, Detail detail) {
  const Colour body = look.body;
  const double top = rail - 78;
  draw_bogie(svg, x + 30, rail, 11, 2, detail);
  draw_bogie(svg, x + len - 30, rail, 11, 2, detail);
  // Coal is a row of overlapping discs whose lower parts the body then covers, leaving 10 px
  // showing above the rim. At len 100 their centres are 22.7 px apart, less than the 24 px
  // diameter, so the heap has no holes.
  for (int k = 0; k < 4; ++k)
    svg.circle(x + 16 + k * (len - 32) / 3, top + 2, 12, Style::fill_of(Colour::hex(0x2e2e36)));
  svg.path(
      rounded_rect(x, top, len, rail - 26 - top, 8, 8, 5, 5),
      Style::fill_of(body).outlined(body.darker(0.5).mix(pal::kInk, 0.3), detail == Detail::Full ? 2.6 : 2));
  svg.rect(x + 8, top + 14, len - 16, 6, Style::fill_of(look.stripe), 3);
  svg.rect(x + 8, rail - 40, len - 16, 6, Style::fill_of(look.stripe), 3);
}

// Cars for the train's kind, front first, each with its x and length (relative to the front at 0).
struct Plan {
  std::vector<Car> cars;
  double length = 0;
};

// The one place where car order, lengths and ends are decided. look.cars counts every vehicle, so
// a Steam train of 5 is a locomotive, a tender and three coaches: 256 + 100 + 3 * 178 + 4 * 8 =
// 922.
Plan plan(const TrainLook& look) {
  Plan p;
  double x = 0;
  auto add = [&](double len, Nose l, Nose r, bool front, bool tail, bool panto) {
    p.cars.push_back({x, len, l, r, front, tail, panto});
    x += len + kCarGap;
  };
  const int n = look.cars;
  switch (look.kind) {
    case TrainKind::Steam:
      add(256, Nose::Plain, Nose::Plain, true, false, false);   // locomotive
      add(100, Nose::Plain, Nose::Plain, false, false, false);  // tender
      // Starts at 2 because the locomotive and tender are already counted in n. The last coach is
      // flagged as tail.
      for (int k = 2; k < n; ++k) add(look.car_len, Nose::Plain, Nose::Plain, false, k == n - 1, false);
      break;
    case TrainKind::ElectricLoco:
    case TrainKind::DieselLoco:
      add(look.kind == TrainKind::ElectricLoco ? 226 : 210, Nose::Plain, Nose::Plain, true, false, false);
      for (int k = 1; k < n; ++k) add(look.car_len, Nose::Plain, Nose::Plain, false, k == n - 1, false);
      break;
    default:
      for (int k = 0; k < n; ++k) {
        // Only the outer ends of a multiple-unit train get the nose; ends that face another car
        // stay Plain.
        const Nose l = k == 0 ? look.nose : Nose::Plain;
        const Nose r = k == n - 1 ? look.nose : Nose::Plain;
        // Pantographs go on every second car from the second on, so 4 cars have them at k = 1 and
        // 3. A two-car train carries it on the front car instead. Railcar and DoubleDeck have
        // none.
        const bool panto = look.kind != TrainKind::Railcar && look.kind != TrainKind::DoubleDeck &&
                           (n == 2 ? k == 0 : k % 2 == 1);
        add(look.car_len, l, r, k == 0, k == n - 1, panto);
      }
      break;
  }
  // add leaves a gap after each car, so the last one is taken off again. At least one car is
  // needed, or this comes out at -8.
  p.length = x - kCarGap;
  return p;
}

}  // namespace

double conventional_length(const TrainLook& look) {
  return plan(look).length;
}

// x0 is where the front of the train goes and rail the y of the rail top. The result is the
// train's length alone, without x0.
double draw_conventional(Svg& svg, const TrainLook& look, double x0, double rail, Detail detail) {
  Plan p = plan(look);
  const Frame f = frame_for(look.kind, rail);
  // Couplers are painted before any car so that car bodies cover their ends. There is one fewer
  // than the cars, hence the k + 1 bound.
  for (size_t k = 0; k + 1 < p.cars.size(); ++k)
    coupler(svg, x0 + p.cars[k].x + p.cars[k].len + kCarGap / 2, f);
  for (size_t k = 0; k < p.cars.size(); ++k) {
    Car car = p.cars[k];
    car.x += x0;
    // Which painter is used depends on position as well as kind: car 0 is the locomotive, car 1 of
    // a Steam train the tender, and whatever follows is a coach. Kinds without a locomotive use
    // emu_car throughout.
    const bool loco = k == 0 && (look.kind == TrainKind::Steam || look.kind == TrainKind::ElectricLoco ||
                                 look.kind == TrainKind::DieselLoco);
    if (loco && look.kind == TrainKind::Steam) {
      steam_loco(svg, look, car.x, rail, detail);
    } else if (loco && look.kind == TrainKind::ElectricLoco) {
      electric_loco(svg, look, car.x, car.len, rail, detail);
    } else if (loco) {
      diesel_loco(svg, look, car.x, car.len, rail, detail);
    } else if (look.kind == TrainKind::Steam && k == 1) {
      tender(svg, look, car.x, car.len, rail, detail);
    } else if (look.kind == TrainKind::Steam || look.kind == TrainKind::ElectricLoco ||
               look.kind == TrainKind::DieselLoco) {
      coach(svg, look, car.x, car.len, rail, car.tail, detail);
    } else {
      emu_car(svg, look, car, rail, detail);
    }
  }
  return p.length;
}

// Derives a whole look from one number without any randomness, so the same index gives the same
// train each time. Index 9 is k = 1, v = 1: an Express in f6e7c1 with a Bonnet nose and 4 cars of
// 226, 928 px in all. index must not be negative.
TrainLook conventional_look(int index) {
  // kBodies is indexed by the same k, so its rows must stay in this order, whatever values the
  // enumerators have.
  static const TrainKind kOrder[8] = {TrainKind::Commuter,   TrainKind::Express,      TrainKind::Steam,
                                      TrainKind::Tram,       TrainKind::ElectricLoco, TrainKind::Railcar,
                                      TrainKind::DoubleDeck, TrainKind::DieselLoco};
  const int k = index % 8;
  const int v = index / 8;  // 0..10
  TrainLook t;
  t.kind = kOrder[k];
  t.body = kBodies[k][v % 11];
  // The multipliers shift the starting point so neighbouring variants differ. For index 9 the
  // start is 5 + 3 = 8, and 8e5cd9 is 267 from the body, so it is taken at once. The second colour
  // starts 4 further on; the two searches are independent and can end on the same colour.
  t.stripe = contrasting(t.body, v * 5 + k * 3);
  t.stripe2 = contrasting(t.body, v * 5 + k * 3 + 4);
  t.coach = kCoaches[(v * 4 + k) % 11];
  // The casts use raw values 0 to 4 and 0 to 3, so renumbering either enum changes which trains
  // get which style. Some kinds override these choices below.
  t.stripe_style = static_cast<Stripe>((v + k) % 5);
  t.windows = static_cast<Windows>((v * 3 + k) % 4);
  switch (t.kind) {
    case TrainKind::Commuter: {
      static const Nose n[3] = {Nose::Flat, Nose::Slant, Nose::Gangway};
      t.nose = n[v % 3];
      // The same remainder picks nose and car count, which ties them together: Flat has 3 cars,
      // Slant 4 and Gangway 5.
      t.cars = 3 + v % 3;
      // Five cars at 204 would need 1052 px, so they are cut to 184, giving 952.
      t.car_len = t.cars == 5 ? 184 : 204;
      if (t.windows == Windows::Panorama) t.windows = Windows::Square;
      break;
    }
    case TrainKind::Express: {
      static const Nose n[3] = {Nose::Round, Nose::Bonnet, Nose::Slant};
      t.nose = n[v % 3];
      t.cars = 3 + v % 2;
      t.car_len = t.cars == 4 ? 226 : 250;
      break;
    }
    case TrainKind::Steam:
      // Replaces the general stripe chosen above; stripe2 keeps its earlier value.
      t.stripe = v % 2 == 0 ? Colour::hex(0xe04848) : contrasting(t.body, v * 3);
      t.cars = 4 + v % 2;  // locomotive, tender and two or three coaches
      t.car_len = t.cars == 5 ? 178 : 210;
      break;
    case TrainKind::Tram:
      t.nose = Nose::Round;
      t.cars = 2 + v % 2;
      t.car_len = t.cars == 3 ? 236 : 300;
      t.windows = v % 2 ? Windows::Panorama : Windows::RoundTop;
      t.stripe_style =
          v % 3 == 0 ? Stripe::LowerTwoTone : (v % 3 == 1 ? Stripe::BelowWindow : Stripe::Roofline);
      break;
    case TrainKind::ElectricLoco:
      t.nose = v % 2 ? Nose::Slant : Nose::Flat;
      t.stripe = distance(t.body, pal::kWhite) > 200 ? Colour::hex(0xf2ead0) : contrasting(t.body, v);
      t.cars = 3 + v % 2;
      t.car_len = t.cars == 4 ? 236 : 300;
      break;
    case TrainKind::Railcar: {
      static const Nose n[3] = {Nose::Flat, Nose::Round, Nose::Gangway};
      t.nose = n[v % 3];
      t.cars = 2 + v % 2;
      t.car_len = t.cars == 3 ? 214 : 300;
      break;
    }
    case TrainKind::DoubleDeck: {
      static const Nose n[2] = {Nose::Flat, Nose::Slant};
      t.nose = n[v % 2];
      t.cars = 3 + v % 2;
      t.car_len = t.cars == 4 ? 222 : 250;
      // A window band is sized for one row of windows, so a double-deck train takes a lower stripe
      // instead.
      if (t.stripe_style == Stripe::WindowBand) t.stripe_style = Stripe::BelowWindow;
      if (t.windows == Windows::Panorama) t.windows = Windows::Ribbon;
      break;
    }
    case TrainKind::DieselLoco:
      t.stripe = distance(t.body, pal::kWhite) > 200 ? Colour::hex(0xf6f6f6) : Colour::hex(0xe04848);
      t.cars = 3 + v % 2;
      t.car_len = t.cars == 4 ? 236 : 300;
      break;
  }
  // Keep every train inside the length the screen shows well.
  while (conventional_length(t) > kMaxLength && t.car_len > 150) t.car_len -= 4;
  return t;
}

namespace {

const char* kind_name(TrainKind k) {
  switch (k) {
    case TrainKind::Commuter:
      return "commuter train";
    case TrainKind::Express:
      return "express train";
    case TrainKind::Steam:
      return "steam locomotive with tender and coaches";
    case TrainKind::Tram:
      return "tram";
    case TrainKind::ElectricLoco:
      return "electric locomotive with coaches";
    case TrainKind::Railcar:
      return "diesel railcar";
    case TrainKind::DoubleDeck:
      return "double-deck train";
    case TrainKind::DieselLoco:
      return "diesel locomotive with coaches";
  }
  return "train";
}

const char* nose_name(Nose n) {
  switch (n) {
    case Nose::Plain:
      return "";
    case Nose::Flat:
      return ", flat front";
    case Nose::Slant:
      return ", slanted front";
    case Nose::Round:
      return ", rounded front";
    case Nose::Bonnet:
      return ", bonnet nose";
    case Nose::Gangway:
      return ", gangway front";
  }
  return "";
}

// Locomotive trains report the coach colour, and the others report the stripe and nose. The count
// includes the locomotive and tender, hence the word vehicles.
std::string describe(const TrainLook& t) {
  const bool loco =
      t.kind == TrainKind::Steam || t.kind == TrainKind::ElectricLoco || t.kind == TrainKind::DieselLoco;
  return std::string(kind_name(t.kind)) + ", " + std::to_string(t.cars) + (loco ? " vehicles" : " cars") +
         ", body " + t.body.str() + (loco ? ", coaches " + t.coach.str() : ", stripe " + t.stripe.str()) +
         (loco ? "" : nose_name(t.nose));
}

}  // namespace

std::string main_train_svg(double length, const DrawTrain& draw) {
  // Rounds up and adds 24, matching the 12 px offset passed to draw, so each side keeps at least
  // 12 px. length has to be the length draw really paints, or the end is cut off.
  const int w = static_cast<int>(std::ceil(length)) + 24;
  const int h = static_cast<int>(layout::kMainTrainHeight * layout::kPixelsPerUnit);
  // Layout heights grow upward and picture rows downward. The top edge is the centre plus half the
  // height, and its distance to the rail, in pixels, is the rail's y in the picture.
  const double rail =
      (layout::kMainTrainY + layout::kMainTrainHeight / 2 - layout::kMainRailY) * layout::kPixelsPerUnit;
  Svg svg(w, h);
  draw(svg, 12, rail);
  return svg.str();
}

std::string rear_train_svg(double length, bool facing_right, const DrawTrain& draw) {
  const double s = layout::kRearScale;
  const int w = static_cast<int>(std::ceil(length * s)) + 12;
  const int h = static_cast<int>(layout::kRearTrainHeight * layout::kPixelsPerUnit);
  const double rail_px =
      (layout::kRearTrainY + layout::kRearTrainHeight / 2 - layout::kRearRailY) * layout::kPixelsPerUnit;
  // Drawn at full size around a rail at 125, then scaled (and mirrored) into the small picture.
  const double rail = 125;
  Svg svg(w, h);
  // Chosen so that the drawn rail at 125 lands on rail_px after scaling: ty + 125 * s = rail_px.
  const double ty = rail_px - rail * s;
  if (facing_right) {
    // SVG applies the rightmost transform first, so points are scaled and then moved. The negative
    // x scale puts the front, at x = 0, on w - 6 and runs the train leftward from there, keeping
    // the 6 px margin.
    svg.push(translate(w - 6, ty) + " " + scale(-s, s));
  } else {
    svg.push(translate(6, ty) + " " + scale(s, s));
  }
  draw(svg, 0, rail);
  svg.pop();
  return svg.str();
}

void add_trains(std::vector<ArtPiece>& out) {
  // 83 is 10 * 8 + 3, so the first three kinds get eleven variants and the rest ten. From index 88
  // on, body colours would start to repeat.
  for (int i = 0; i < 83; ++i) {
    // The description is built now but the drawing later, when the stored function is called. It
    // captures i by value because the loop variable is gone by then, and works out the look again.
    // The inner lambda can refer to look because it is used before the outer one returns.
    out.push_back({"trains/zairaisen_" + two_digits(i), describe(conventional_look(i)), [i] {
                     const TrainLook look = conventional_look(i);
                     return main_train_svg(conventional_length(look), [&](Svg& svg, double x0, double rail) {
                       draw_conventional(svg, look, x0, rail, Detail::Full);
                     });
                   }});
  }
  // The far-track set repeats the same looks with simpler detail, mirrored to face right.
  for (int i = 0; i < 83; ++i) {
    out.push_back({"trains/rear_zairaisen_" + two_digits(i),
                   "far-track " + describe(conventional_look(i)) + ", facing right", [i] {
                     const TrainLook look = conventional_look(i);
                     return rear_train_svg(conventional_length(look), true,
                                           [&](Svg& svg, double x0, double rail) {
                                             draw_conventional(svg, look, x0, rail, Detail::Simple);
                                           });
                   }});
  }
}

}  // namespace artgen
