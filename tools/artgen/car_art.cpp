// Passing cars: side views facing left, all on a 0.9-unit canvas with the wheels on its bottom edge.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/layout.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

// Because u is a fraction of the length and v is in pixels, a car drawn longer or shorter than its
// shape stretches lengthwise but keeps its heights.
struct Uv {
  double u, v;  // u along the length from the rear (0) to the front (1); v in px above the ground
};

// One side view, outlined from the rear sill over the roof to the front sill. radius holds one
// entry per body corner, so the two lists must keep the same size. glass is either empty or four
// corners in the order lower rear, upper rear, upper front, lower front; draw_car reads corner 0
// as the window's bottom, corner 1 as its top and the last as the place for the mirror.
struct CarShape {
  const char* name;
  double length;  // px
  std::vector<Uv> body;
  std::vector<double> radius;
  std::vector<Uv> glass;
  std::vector<double> pillars;  // u of the pillars that split the glass
  double wheel_r, rear_u, front_u;
  double lamp_v, tail_v;  // heights of the head lamp and the tail lamp
};

// The position in this table matters: car_look picks a shape by index, and draw_car tests for 8
// (the open-top car) and 9 (the classic car). Adding a shape also means changing the 11 in
// car_look, and inserting one in the middle moves those two special cases.
const std::vector<CarShape>& shapes() {
  static const std::vector<CarShape> kShapes = {
      {"sedan",
       220,
       {{0, 16},
        {0, 36},
        {0.04, 40},
        {0.24, 42},
        {0.34, 61},
        {0.62, 61},
        {0.76, 42},
        {0.98, 38},
        {1, 30},
        {1, 16}},
       {4, 6, 8, 6, 12, 12, 6, 8, 6, 4},
       {{0.27, 44}, {0.355, 57}, {0.61, 57}, {0.73, 44}},
       {0.49},
       15,
       0.2,
       0.8,
       32,
       32},
      {"hatchback",
       184,
       {{0, 16}, {0, 40}, {0.06, 62}, {0.55, 64}, {0.72, 44}, {0.97, 38}, {1, 28}, {1, 16}},
       {4, 8, 12, 12, 6, 8, 6, 4},
       {{0.06, 44}, {0.1, 59}, {0.54, 60}, {0.68, 44}},
       {0.22, 0.44},
       14,
       0.2,
       0.8,
       30,
       36},
      {"tall mini car",
       166,
       {{0, 16}, {0, 70}, {0.04, 76}, {0.7, 76}, {0.86, 50}, {0.99, 44}, {1, 30}, {1, 16}},
       {4, 8, 12, 14, 8, 8, 6, 4},
       {{0.05, 50}, {0.06, 71}, {0.68, 71}, {0.82, 50}},
       {0.3, 0.55},
       13,
       0.17,
       0.83,
       34,
       44},
      {"estate car",
       236,
       {{0, 16}, {0, 58}, {0.03, 62}, {0.62, 62}, {0.77, 42}, {0.98, 38}, {1, 28}, {1, 16}},
       {4, 8, 10, 12, 6, 8, 6, 4},
       {{0.04, 44}, {0.05, 58}, {0.6, 58}, {0.73, 44}},
       {0.22, 0.45},
       15,
       0.18,
       0.81,
       30,
       44},
      {"sports coupe",
       216,
       {{0, 16}, {0, 34}, {0.12, 37}, {0.32, 51}, {0.56, 51}, {0.72, 37}, {0.98, 30}, {1, 22}, {1, 16}},
       {4, 6, 10, 16, 12, 10, 8, 6, 4},
       {{0.2, 38}, {0.335, 48}, {0.55, 48}, {0.68, 38}},
       {0.45},
       15,
       0.18,
       0.82,
       26,
       28},
      {"SUV",
       226,
       {{0, 18}, {0, 72}, {0.03, 78}, {0.7, 78}, {0.82, 56}, {0.98, 52}, {1, 34}, {1, 18}},
       {4, 8, 10, 12, 8, 8, 6, 4},
       {{0.04, 56}, {0.05, 73}, {0.68, 73}, {0.79, 56}},
       {0.26, 0.5},
       18,
       0.19,
       0.8,
       44,
       50},
      {"people carrier",
       232,
       {{0, 16}, {0, 78}, {0.05, 83}, {0.62, 83}, {0.9, 50}, {1, 44}, {1, 16}},
       {4, 8, 12, 16, 10, 8, 4},
       {{0.05, 52}, {0.06, 78}, {0.6, 78}, {0.85, 52}},
       {0.3, 0.58},
       15,
       0.17,
       0.83,
       34,
       50},
      {"round little car",
       184,
       {{0, 16}, {0, 34}, {0.15, 58}, {0.4, 67}, {0.62, 63}, {0.8, 40}, {1, 34}, {1, 16}},
       {4, 14, 24, 24, 20, 14, 8, 4},
       {{0.21, 44}, {0.31, 58}, {0.57, 59}, {0.71, 44}},
       {0.46},
       15,
       0.2,
       0.8,
       30,
       28},
      {"open-top car",
       214,
       {{0, 16}, {0, 38}, {0.03, 41}, {0.62, 41}, {0.98, 37}, {1, 28}, {1, 16}},
       {4, 6, 6, 6, 8, 6, 4},
       {},
       {},
       15,
       0.2,
       0.8,
       30,
       32},
      {"classic car",
       222,
       {{0, 18},
        {0, 38},
        {0.05, 42},
        {0.26, 44},
        {0.34, 62},
        {0.6, 62},
        {0.72, 44},
        {0.97, 40},
        {1, 30},
        {1, 18}},
       {4, 8, 10, 6, 12, 12, 6, 10, 8, 4},
       {{0.28, 45}, {0.36, 58}, {0.59, 58}, {0.7, 45}},
       {0.48},
       15,
       0.2,
       0.8,
       34,
       34},
      {"bubble car",
       162,
       {{0, 18}, {0, 40}, {0.2, 62}, {0.6, 67}, {0.92, 50}, {1, 30}, {1, 18}},
       {4, 16, 30, 30, 20, 10, 4},
       {{0.25, 43}, {0.35, 58}, {0.62, 61}, {0.84, 44}},
       {},
       13,
       0.22,
       0.78,
       30,
       30},
  };
  return kShapes;
}

// Runs in parallel with kColourNames, so both need the same order. The stripe code in draw_car
// also relies on yellow being 2 and white being 4.
const Colour kColours[20] = {c(0xe84545), c(0x3f7fe0), c(0xffd23f), c(0x46b45a), c(0xf6f6f6),
                             c(0xc9d0d8), c(0x4a4a55), c(0xff8c2e), c(0xff8fb8), c(0x9a6fd6),
                             c(0x5cc8f0), c(0xa6d94a), c(0x2aa7a0), c(0xa0704a), c(0xe9d8b4),
                             c(0x2f4a8a), c(0xc3b1f0), c(0x8fe0c0), c(0xff7f6e), c(0xe8b930)};
const char* const kColourNames[20] = {"red",    "blue", "yellow",   "green",    "white", "silver", "charcoal",
                                      "orange", "pink", "purple",   "sky blue", "lime",  "teal",   "brown",
                                      "beige",  "navy", "lavender", "mint",     "coral", "gold"};

// The values 0 to 6 index kExtraNames and are cast from a remainder of 7 in car_look, so a new
// extra needs a name there and a larger divisor.
enum class CarExtra { None, RacingStripe, RoofRack, Driver, LowerTone, Decal, Spoiler };
const char* const kExtraNames[7] = {"",           ", racing stripe", ", roof rack",   ", child driver",
                                    ", two-tone", ", star sticker",  ", rear spoiler"};

struct CarLook {
  int shape;
  int colour;
  CarExtra extra;
  double length;
};

// Derives everything from the running number g, so the same car comes out on every run. Since 11
// and 20 share no factor, a pair of shape and colour returns only after 220 cars, more than
// add_cars asks for. Adding g / 11 shifts the extras on each round of shapes. For g = 14: shape 3
// (estate car), colour 98 % 20 = 18 (coral), extra 15 % 7 = 1 (racing stripe), and length 236 *
// 0.96 = 226.56.
CarLook car_look(int g) {
  CarLook look;
  look.shape = g % 11;
  look.colour = (g * 7) % 20;
  look.extra = static_cast<CarExtra>((g / 11 + g) % 7);
  // A little longer or shorter than the shape's own length, never under 1.6 units.
  look.length = std::max(160.0, shapes()[look.shape].length * (1 + ((g * 13) % 9 - 4) * 0.02));
  return look;
}

constexpr double kCarHeightPx = layout::kCarHeight * layout::kPixelsPerUnit;  // 90 px

// Paints from back to front, so the order of the blocks decides what hides what. The car faces
// right with its rear at x0. P, X and Y turn shape coordinates into canvas pixels: with x0 = 7, L
// = 200 and the ground at 89, the point {0.5, 16} lands at (107, 73).
void draw_car(Svg& svg, const CarLook& look, double x0) {
  const CarShape& s = shapes()[look.shape];
  const double L = look.length;
  const double ground = kCarHeightPx - 1;
  auto P = [&](Uv p) { return Pt{x0 + p.u * L, ground - p.v}; };
  auto X = [&](double u) { return x0 + u * L; };
  auto Y = [&](double v) { return ground - v; };
  Colour body = kColours[look.colour];
  const Colour edge = body.darker(0.45).mix(pal::kInk, 0.3);
  const bool open_top = look.shape == 8;

  // Roof rack and surfboard sit behind the body.
  double roof_v = 0;
  // The highest body point stands for the roof, 61 for the sedan, which puts the top of the rack's
  // rail at 68 and the board's at 74.
  for (const Uv& p : s.body) roof_v = std::max(roof_v, p.v);
  if (look.extra == CarExtra::RoofRack && !open_top) {
    svg.rect(X(0.12), Y(roof_v + 7), L * 0.5, 5, Style::fill_of(c(0x5b6270)), 2);
    svg.rect(X(0.16), Y(roof_v + 3), 4, 5, Style::fill_of(c(0x5b6270)));
    svg.rect(X(0.56), Y(roof_v + 3), 4, 5, Style::fill_of(c(0x5b6270)));
    svg.rect(X(0.08), Y(roof_v + 13), L * 0.6, 6, Style::fill_of(c(0xffb347)).outlined(c(0xc9792a), 1.2), 3);
  }
  // This comes before the body so that the body hides the lower part of the seats: they reach from
  // v 54 down to 36, while the body's top is at 41. The child is drawn whatever the extra is.
  if (open_top) {
    // Seats and a child at the wheel, then the windscreen.
    svg.rect(X(0.2), Y(54), 12, 18, Style::fill_of(body.darker(0.3)), 5);
    svg.rect(X(0.46), Y(54), 12, 18, Style::fill_of(body.darker(0.3)), 5);
    svg.circle(X(0.52), Y(56), 10, Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 1.4));
    svg.path(rounded_rect(X(0.52) - 10, Y(66) - 1, 20, 8, 8, 8, 2, 2), Style::fill_of(c(0x7a4a2a)));
    svg.circle(X(0.52) + 4, Y(56), 1.6, Style::fill_of(pal::kInk));
    svg.line(X(0.6), Y(40), X(0.66), Y(56), Style::line(c(0x5b6270), 3));
    svg.polygon({P({0.64, 41}), P({0.685, 56}), P({0.705, 56}), P({0.675, 41})},
                Style::fill_of(pal::kGlass).outlined(pal::kGlassDark, 1.2));
  }

  std::vector<Pt> outline;
  for (const Uv& p : s.body) outline.push_back(P(p));
  svg.path(rounded_polygon(outline, s.radius), Style::fill_of(body).outlined(edge, 2.4));
  if (look.extra == CarExtra::LowerTone)
    svg.rect(X(0.01), Y(27), L * 0.98, 9, Style::fill_of(body.darker(0.25)), 4);
  if (look.extra == CarExtra::RacingStripe) {
    // A white stripe would vanish on the white car and look faint on the yellow one, so those two
    // get blue.
    const Colour stripe = (look.colour == 4 || look.colour == 2) ? c(0x3f7fe0) : c(0xffffff);
    svg.rect(X(0.02), Y(33), L * 0.96, 5, Style::fill_of(stripe), 2);
    svg.rect(X(0.02), Y(26), L * 0.96, 3, Style::fill_of(stripe), 1.5);
  }

  // Glass with its pillars, and a driver's head when the car carries one.
  if (!s.glass.empty()) {
    std::vector<Pt> g;
    for (const Uv& p : s.glass) g.push_back(P(p));
    svg.path(rounded_polygon(g, {5}), Style::fill_of(pal::kGlass).outlined(pal::kGlassDark, 1.4));
    if (look.extra == CarExtra::Driver || look.extra == CarExtra::Spoiler) {
      // The head goes just ahead of the last pillar, at 0.49 + 0.09 = 0.58 on the sedan, or in the
      // middle when there are no pillars, as on the bubble car. A car with a spoiler gets a driver
      // too.
      const double hu = s.pillars.empty() ? 0.5 : s.pillars.back() + 0.09;
      const double top_v = s.glass[1].v;
      svg.circle(X(hu), Y(top_v - 8), 8, Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 1.2));
      svg.path(rounded_rect(X(hu) - 8, Y(top_v - 2) - 2, 16, 7, 7, 7, 2, 2), Style::fill_of(c(0x5a3a22)));
      svg.circle(X(hu) + 3.5, Y(top_v - 8), 1.4, Style::fill_of(pal::kInk));
    }
    // Pillars are strips in the body colour laid over the glass and the driver. They overlap it by
    // 2 px at both ends: on the sedan the glass spans v 44 to 57 and the strip 42 to 59, so no
    // glass outline shows across them.
    for (double u : s.pillars)
      svg.rect(X(u) - 3, Y(s.glass[1].v + 2), 6, s.glass[1].v - s.glass[0].v + 4, Style::fill_of(body));
    // A pale glint that runs down from the upper rear corner of the glass, roughly along its rear
    // edge.
    const Pt a = P(s.glass[1]), b = P(s.glass[0]);
    svg.line(a.x + 6, a.y + 4, b.x + 14, b.y - 3, Style::line(pal::kWhite, 2).faded(0.7));
  }

  // Door lines and handles below the windows.
  const double belt = s.glass.empty() ? 38 : s.glass[0].v - 2;
  // Each pillar continues downwards as a door line from the belt, 2 px below the glass, to v 20.
  // The open-top car has no pillars and so no door lines; its fixed belt of 38 only places the
  // sticker.
  for (double u : s.pillars) {
    svg.line(X(u), Y(belt), X(u), Y(20), Style::line(edge, 1.2));
    svg.rect(X(u) + 5, Y(belt - 6), 9, 3, Style::fill_of(edge), 1.5);
  }
  if (look.extra == CarExtra::Decal) {
    // The star sits just ahead of the first pillar, on the door panel, or at mid-length on a car
    // without pillars.
    const double du = s.pillars.empty() ? 0.5 : (s.pillars.front() + 0.12);
    svg.path(star(X(du), Y(belt - 14), 8, 3.6, 5), Style::fill_of(c(0xfff3a0)).outlined(c(0xe8b930), 1.2));
  }
  if (look.extra == CarExtra::Spoiler && !open_top) {
    svg.rect(X(-0.01), Y(s.tail_v + 10), L * 0.12, 4, Style::fill_of(edge), 2);
    svg.rect(X(0.03), Y(s.tail_v + 8), 4, 7, Style::fill_of(edge));
  }

  // Lamps and bumpers.
  svg.ellipse(X(1) - 4, Y(s.lamp_v), 4, 5, Style::fill_of(pal::kLamp).outlined(pal::kLamp.darker(0.4), 1.2));
  svg.rect(X(0) + 1, Y(s.tail_v) - 4, 5, 9, Style::fill_of(pal::kTailLamp), 2);
  // The bumpers stick out 2 px beyond each end of the body, which is why the canvas needs a margin
  // at both sides.
  svg.rect(X(1) - 12, Y(24), 14, 8, Style::fill_of(c(0x6b7280)), 4);
  svg.rect(X(0) - 2, Y(24), 14, 8, Style::fill_of(c(0x6b7280)), 4);
  if (!open_top && !s.glass.empty()) {
    const Uv front_glass = s.glass.back();
    svg.path(rounded_rect(X(front_glass.u) - 2, Y(front_glass.v + 6), 8, 6, 3, 3, 1, 1),
             Style::fill_of(body.darker(0.2)));
  }

  // Wheels under dark arches.
  const double sill_v = s.body.front().v;
  // The arch is a half circle 4 px wider than the wheel, standing on the sill. On the sedan it
  // reaches v 16 + 19 = 35 while the wheel's top is at 30, which leaves a dark gap above the tyre.
  for (double u : {s.rear_u, s.front_u}) {
    const double cx = X(u), r = s.wheel_r;
    Path arch;
    arch.move(cx - r - 4, Y(sill_v)).arc(r + 4, r + 4, false, true, cx + r + 4, Y(sill_v)).close();
    svg.path(arch, Style::fill_of(c(0x3a3346)));
    if (look.shape == 9) {
      // The classic car's round mudguards.
      Path fender;
      fender.move(cx - r - 9, Y(sill_v) + 2)
          .arc(r + 9, r + 7, false, true, cx + r + 9, Y(sill_v) + 2)
          .close();
      svg.path(fender, Style::fill_of(body.darker(0.08)).outlined(edge, 1.8));
      // The mudguard has just covered the arch, so the arch is painted again on top of it.
      svg.path(arch, Style::fill_of(c(0x3a3346)));
    }
    // The wheel's centre is one radius above the ground, so wheels of every size touch the same
    // line.
    wheel(svg, cx, ground - r, r);
  }
}

}  // namespace

// Adds 179 pictures, named by lane and place. g steps by 60 per lane although the first lane holds
// only 59, so number 59 is skipped and the later lanes start at 60 and 120. Changing that step
// would give existing names different cars.
void add_cars(std::vector<ArtPiece>& out) {
  const int counts[3] = {59, 60, 60};
  for (int lane = 0; lane < 3; ++lane) {
    for (int i = 0; i < counts[lane]; ++i) {
      const int g = lane * 60 + i;
      const CarLook look = car_look(g);
      const std::string about = std::string(kColourNames[look.colour]) + " " + shapes()[look.shape].name +
                                kExtraNames[static_cast<int>(look.extra)];
      // look is captured by value because draw runs later, when the loop's own copy is gone.
      out.push_back({"cars/car_" + std::to_string(lane) + "_" + two_digits(i), about, [look] {
                       // Leaves 7 px on each side of the car: a length of 226.56 gives 227 + 14 =
                       // 241.
                       const int w = static_cast<int>(std::ceil(look.length)) + 14;
                       Svg svg(w, static_cast<int>(kCarHeightPx));
                       // Drawn facing right, stored facing left: the ride uses a car picture as stored for
                       // the near lane, where cars drive left, and mirrors it for the far lane.
                       svg.push(translate(w, 0) + " " + scale(-1, 1));
                       // The mirroring above sends x to w - x, so with w = 241 the rear drawn at 7
                       // ends up at 234 and the nose close to 7. The pop must follow to close the
                       // pushed transform.
                       draw_car(svg, look, 7);
                       svg.pop();
                       return svg.str();
                     }});
    }
  }
}

}  // namespace artgen
