// Interface pictures: hearts, buttons, popups, the lever, panels, the title. Captions are drawn with the
// built-in stroke font where they are short; longer texts are left to the scene's text labels (see the art
// list).
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/train_art.h"
#include "tools/artgen/vehicles.h"

namespace artgen {

namespace {

// Builds the interface pictures as SVG text and registers them in the art catalogue. add_ui is the
// entry point: it appends a name, a description and a generator per picture and draws nothing
// itself. A generator opens a fresh Svg canvas, paints from back to front in canvas pixels with y
// growing downwards, and returns the text, so the order of the calls decides what covers what.
// Helpers that take an Svg paint into their caller's canvas. Trains are drawn inside a push and
// pop pair that moves and scales them. The constant palette here is shared by the title letters
// and the loading dots.
const std::vector<Colour> kRainbow = {c(0xe84545), c(0xff8c2e), c(0xf5b700),
                                      c(0x3fae5a), c(0x3f7fe0), c(0x9a6fd6)};

// The outline and the highlight are fractions of w, so the heart keeps its look from the 54 px
// panel hearts to the 170 px popup heart. With w = 110 the highlight sits 24.2 px left of and 22
// px above the centre.
void shiny_heart(Svg& s, double cx, double cy, double w, Colour col = pal::kHeart) {
  s.path(heart(cx, cy, w), Style::fill_of(col).outlined(col.darker(0.35), w * 0.05));
  s.ellipse(cx - w * 0.22, cy - w * 0.2, w * 0.12, w * 0.07, Style::fill_of(pal::kWhite).faded(0.7));
}

// Uses the same shape and the same outline share (5% of w) as shiny_heart, so a slot in
// heart_panel keeps its size and place when it changes from empty to filled.
void empty_heart(Svg& s, double cx, double cy, double w) {
  s.path(heart(cx, cy, w), Style::fill_of(c(0xf6dde5)).outlined(c(0xe0b3c2), w * 0.05));
}

void sparkles(Svg& s, std::initializer_list<Pt> at, double r, Colour col = c(0xffe066)) {
  for (const Pt& p : at) s.path(sparkle(p.x, p.y, r), Style::fill_of(col).outlined(col.darker(0.25), 1.2));
}

std::string heart_svg() {
  Svg s(80, 72);
  shiny_heart(s, 40, 38, 72);
  return s.str();
}

// Slots below filled get a shiny heart and the rest an empty one. A count of zero or less
// therefore leaves all five empty, and one above five looks like five. The centres run 48, 114,
// 180, 246, 312, symmetrical about the canvas middle at 180; a new spacing needs a new start value
// too.
std::string heart_panel(int filled) {
  Svg s(360, 90);
  // The shadow is the panel's own rectangle moved down 6 px, so it must be painted first. It ends
  // at y 88, just inside the 90 px canvas.
  s.rect(4, 10, 352, 78, Style::fill_of(c(0xd98aa3)).faded(0.4), 39);
  s.rect(4, 4, 352, 78, Style::fill_of(pal::kWhite).outlined(c(0xff8fb1), 6), 39);
  for (int k = 0; k < 5; ++k) {
    const double x = 48 + k * 66;
    if (k < filled) {
      shiny_heart(s, x, 44, 54);
    } else {
      empty_heart(s, x, 44, 54);
    }
  }
  // Comes after the loop so that the sparkles lie over the panel's rim and the hearts.
  if (filled >= 5) sparkles(s, {{22, 20}, {338, 22}, {186, 12}}, 10);
  return s.str();
}

std::string heart_plus_btn() {
  Svg s(120, 120);
  round_button(s, 60, 58, 55, c(0xff8fb1));
  s.path(heart(58, 60, 62), Style::fill_of(pal::kWhite));
  s.circle(90, 88, 20, Style::fill_of(c(0x46b45a)).outlined(pal::kWhite, 4));
  s.line(80, 88, 100, 88, Style::line(pal::kWhite, 6));
  s.line(90, 78, 90, 98, Style::line(pal::kWhite, 6));
  return s.str();
}

std::string sp_btn() {
  Svg s(160, 160);
  round_button(s, 80, 78, 74, c(0xffb52e));
  s.path(star(80, 82, 50, 22, 5, 0.2), Style::fill_of(c(0xfff3a0)).outlined(c(0xe08a1e), 4));
  s.circle(70, 80, 4, Style::fill_of(pal::kNavy));
  s.circle(90, 80, 4, Style::fill_of(pal::kNavy));
  s.path(Path().move(72, 92).quad(80, 99, 88, 92), Style::line(pal::kNavy, 3));
  sparkles(s, {{28, 36}, {134, 44}, {136, 120}}, 11, pal::kWhite);
  return s.str();
}

// The plate under the special button that carries its caption (a text label of the scene), off the star.
std::string sp_caption_plate() {
  // The 4 px outline straddles the rectangle's edge, so 2 px of it fall outside; the 4 px margin
  // keeps it from being cut off.
  Svg s(210, 52);
  s.rect(4, 4, 202, 44, Style::fill_of(c(0xfff7d6)).outlined(c(0xe08a1e), 4), 22);
  return s.str();
}

// A popup panel with room at the top for the scene's text label.
void popup_frame(Svg& s, Colour face, Colour border) {
  // The size comes from the canvas, so the frame keeps a 10 px margin whatever popup calls it. It
  // covers nearly the whole canvas and has to be the caller's first drawing.
  panel(s, 10, 10, s.width() - 20, s.height() - 20, face, border, 48);
}

std::string popup_daily() {
  Svg s(900, 620);
  popup_frame(s, c(0xfff7e6), c(0xff8fb1));
  // A calendar page with a heart on it, a smiling sun and a present.
  s.rect(300, 300, 220, 220, Style::fill_of(c(0xd9b38c)).faded(0.4), 24);
  s.path(rounded_rect(292, 288, 220, 220, 22, 22, 22, 22),
         Style::fill_of(pal::kWhite).outlined(c(0xe0b3c2), 5));
  // The header strip rounds only its top two corners: they follow the page's corners, while the
  // lower edge stays straight across the page.
  s.path(rounded_rect(292, 288, 220, 56, 22, 22, 0, 0), Style::fill_of(c(0xff6f6f)));
  for (double x : {340.0, 464.0}) s.rect(x - 7, 270, 14, 36, Style::fill_of(c(0x9aa3ad)), 7);
  shiny_heart(s, 402, 430, 110);
  s.circle(640, 330, 56, Style::fill_of(c(0xffd23f)).outlined(c(0xf0a800), 5));
  // Eight rays, 45 degrees apart, run from 70 to 90 px from the sun's centre. The disc ends at
  // 58.5 px with its outline, which leaves a gap before the rays. For k = 1 the ray starts near
  // (689.5, 379.5) and ends near (703.6, 393.6).
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4;
    s.line(640 + std::cos(a) * 70, 330 + std::sin(a) * 70, 640 + std::cos(a) * 90, 330 + std::sin(a) * 90,
           Style::line(c(0xf0a800), 8));
  }
  s.circle(622, 322, 6, Style::fill_of(pal::kNavy));
  s.circle(658, 322, 6, Style::fill_of(pal::kNavy));
  s.path(Path().move(620, 344).quad(640, 362, 660, 344), Style::line(pal::kNavy, 5));
  s.rect(600, 430, 130, 90, Style::fill_of(c(0x5cc8f0)).outlined(c(0x3a98c8), 4), 10);
  // The lid overlaps the box by 12 px and sticks out 10 px on both sides. The ribbon that follows
  // runs from the lid's top at 410 to the box's bottom at 520, so it has to be painted after both.
  s.rect(590, 410, 150, 32, Style::fill_of(c(0x7fd6f5)).outlined(c(0x3a98c8), 4), 8);
  s.rect(656, 410, 18, 110, Style::fill_of(c(0xff6f9e)));
  // The two loops of the bow mirror each other about x = 665, the middle of the 18 px ribbon: 630
  // pairs with 700, 622 with 708 and 640 with 690. Move both paths and the ribbon together.
  s.path(Path().move(665, 410).quad(630, 370, 622, 402).quad(640, 414, 665, 410),
         Style::fill_of(c(0xff6f9e)));
  s.path(Path().move(665, 410).quad(700, 370, 708, 402).quad(690, 414, 665, 410),
         Style::fill_of(c(0xff6f9e)));
  sparkles(s, {{180, 330}, {230, 460}, {790, 450}, {560, 260}}, 16);
  return s.str();
}

std::string popup_special() {
  Svg s(900, 620);
  popup_frame(s, c(0xfffbe0), c(0xffb84a));
  s.path(star(450, 300, 80, 36, 5, 0.2), Style::fill_of(c(0xffe066)).outlined(c(0xe08a1e), 5));
  // Five hearts: the price of the special time.
  for (int k = 0; k < 5; ++k) shiny_heart(s, 290 + k * 80, 410, 58);
  // The ground strip covers y 540 to 550 and the vehicles stand at 545, its middle, so their
  // wheels overlap it instead of floating above its edge.
  s.rect(90, 540, 720, 10, Style::fill_of(c(0xd9c9a0)), 5);
  // The x values are the vehicles' rear ends. At about 110 px per unit of scale this one reaches
  // roughly 236, the trailer 492 and the car 762, which keeps them apart and within the strip's
  // end at 810.
  draw_vehicle(s, Vehicle::DumpTruck, 110, 545, 1.15);
  draw_vehicle(s, Vehicle::BigTrailer, 360, 545, 1.2);
  draw_vehicle(s, Vehicle::RacingCar, 630, 545, 1.2);
  sparkles(s, {{120, 300}, {780, 300}, {330, 230}, {570, 230}}, 18);
  return s.str();
}

// The canvas middle is at y 310, so the button's middle falls at 535. The screen's stand ends at
// 444, and that distance is the room left for the upper half of the button.
std::string popup_heart_plus() {
  Svg s(900, 620);
  popup_frame(s, c(0xfff0f5), c(0xff6f9e));
  // Watch a film, get hearts: a screen with a play mark, an arrow, a heart with +5; high enough on the card
  // that the watch button (its middle 225 below the card's) stands under the screen, not on it.
  s.rect(150, 240, 250, 180, Style::fill_of(pal::kNavy).outlined(c(0x1f2740), 6), 24);
  s.rect(170, 258, 210, 144, Style::fill_of(c(0x7fd6f5)), 14);
  s.path(rounded_polygon({{250, 290}, {250, 370}, {318, 330}}, {8, 8, 8}), Style::fill_of(pal::kWhite));
  s.rect(240, 420, 70, 24, Style::fill_of(c(0x1f2740)), 8);
  // The second list holds a corner radius for each point, in the same order: 8 for the tip at
  // (556, 330), 2 for the two inner corners at x = 500, 6 for the others. Adding a point means
  // adding a radius at the same place.
  s.path(rounded_polygon({{440, 312}, {500, 312}, {500, 286}, {556, 330}, {500, 374}, {500, 348}, {440, 348}},
                         {6, 2, 6, 8, 6, 2, 6}),
         Style::fill_of(c(0xffb84a)).outlined(c(0xe08a1e), 4));
  shiny_heart(s, 680, 330, 170);
  caption(s, "+5", 680, 298, 60, pal::kWhite, c(0xd94f7a));
  sparkles(s, {{600, 220}, {780, 240}, {790, 420}}, 16);
  return s.str();
}

std::string btn_close() {
  Svg s(100, 100);
  round_button(s, 50, 48, 45, c(0xff6f6f));
  // Both strokes cross at (50, 48), the centre given to round_button, which lies 2 px above the
  // canvas middle.
  s.line(34, 32, 66, 64, Style::line(pal::kWhite, 11));
  s.line(66, 32, 34, 64, Style::line(pal::kWhite, 11));
  return s.str();
}

std::string btn_ok() {
  Svg s(260, 110);
  pill_button(s, 4, 4, 252, 100, c(0x46b45a));
  s.polyline({{96, 52}, {120, 74}, {166, 30}}, Style::line(pal::kWhite, 14));
  return s.str();
}

// The lever plate stands with its centre at y 0.5: world height y is at pixel (2.3 - y) * 100.
double plate_y(double world) {
  // The canvas is 360 px for 3.6 world units, so its middle row, 180, is world 2.3 - 1.8 = 0.5.
  // World y grows upwards and pixel y downwards, hence the subtraction: 2 becomes 30 and -1
  // becomes 330. A new canvas height or plate position needs a new 2.3.
  return (2.3 - world) * 100;
}

std::string lever_plate() {
  Svg s(160, 360);
  s.rect(6, 10, 148, 348, Style::fill_of(c(0x2f3a5a)).faded(0.35), 26);
  s.rect(4, 2, 152, 350, Style::fill_of(c(0x8d96a3)).outlined(c(0x5b6270), 4), 24);
  s.rect(14, 14, 132, 326, Style::fill_of(c(0x4a4f5c)), 16);
  struct Band {
    double from, to;
    Colour colour;
    int marks;  // brake bars (negative), power arrows (positive), neutral 0
  };
  // The bands run from the top of the plate down, and the lower end of one is the upper end of the
  // next, so they cover 2 to -1 without a gap. The tick list further down repeats these limits and
  // must change with them.
  const Band bands[6] = {{1.5, 2, c(0xe84545), -2},  {1, 1.5, c(0xff9a3c), -1},   {0.8, 1, c(0xf4f4f4), 0},
                         {0.2, 0.8, c(0x9be15d), 1}, {-0.4, 0.2, c(0x46b45a), 2}, {-1, -0.4, c(0x3f7fe0), 3}};
  for (const Band& b : bands) {
    // The upper world limit gives the smaller pixel value, so y0 comes from b.to; the other way
    // round the height would be negative. The first band, 1.5 to 2, gives y0 = 30 and y1 = 80.
    const double y0 = plate_y(b.to), y1 = plate_y(b.from);
    // Taking 1.5 px off both ends leaves a 3 px dark line between neighbouring bands. The two
    // columns end at 64 and start again at 96, which keeps the middle free for the slot; their
    // centres are the 42 and 118 used for the marks.
    for (double x : {20.0, 96.0}) s.rect(x, y0 + 1.5, 44, y1 - y0 - 3, Style::fill_of(b.colour), 6);
    const double cy = (y0 + y1) / 2;
    // The neutral band is nearly white, so white marks would vanish on it.
    const Colour ink = b.marks == 0 ? pal::kNavy : pal::kWhite;
    for (double cx : {42.0, 118.0}) {
      if (b.marks < 0) {
        for (int k = 0; k < -b.marks; ++k) {
          // Two bars go 6 px above and below the band's centre, a single one on it. Only -1 and -2
          // are spaced out: with -3 all the bars would land on the same line.
          const double yy = cy + (b.marks == -2 ? (k == 0 ? -6 : 6) : 0);
          s.line(cx - 11, yy, cx + 11, yy, Style::line(ink, 5));
        }
      } else if (b.marks == 0) {
        s.circle(cx, cy, 4.5, Style::line(ink, 3));
      } else {
        // Arrows pointing left, the way the train goes: one, two or three.
        for (int k = 0; k < b.marks; ++k) {
          // Centres the row of arrows for any count: the first is moved left by half the row's
          // length and the rest follow 10 px apart. Three arrows sit at cx - 10, cx and cx + 10,
          // two at cx - 5 and cx + 5.
          const double ax = cx - (b.marks - 1) * 5 + k * 10;
          s.polyline({{ax + 4, cy - 8}, {ax - 4, cy}, {ax + 4, cy + 8}}, Style::line(ink, 4));
        }
      }
    }
  }
  // The slot the handle slides in, with a tick at every notch boundary.
  s.rect(72, plate_y(2) - 6, 16, plate_y(-1) - plate_y(2) + 12, Style::fill_of(c(0x26262e)), 8);
  for (double y : {2.0, 1.5, 1.0, 0.8, 0.2, -0.4, -1.0})
    s.line(66, plate_y(y), 94, plate_y(y), Style::line(c(0xdfe4ea), 2.4));
  return s.str();
}

std::string lever_handle() {
  Svg s(140, 60);
  s.rect(6, 12, 128, 44, Style::fill_of(c(0x2f3a5a)).faded(0.35), 22);
  s.rect(4, 6, 132, 44, Style::fill_of(c(0xffc629)).outlined(c(0xc98f00), 4), 22);
  // The grip lines come in two pairs, at 30 and 42 and at 98 and 110, mirrored about x = 70. They
  // leave the middle free for the pointer, which spans 56 to 84.
  for (double x : {30.0, 42.0, 98.0, 110.0}) s.line(x, 16, x, 40, Style::line(c(0xe0a800), 4));
  // The pointer line marks the handle's height on the plate.
  s.rect(56, 22, 28, 12, Style::fill_of(pal::kWhite).outlined(c(0xc98f00), 2), 6);
  s.ellipse(40, 16, 24, 5, Style::fill_of(pal::kWhite).faded(0.5));
  return s.str();
}

// Draws three arcs around (cx, cy) with radii of a third, two thirds and all of r. The factors
// 0.78 and 0.62 put the ends on the circle, as their squares add up to about 1. Going clockwise
// from the left end to the right one takes the arc over the top, like a signal fan.
void wifi_off(Svg& s, double cx, double cy, double r) {
  for (int k = 1; k <= 3; ++k) {
    const double rr = r * k / 3;
    Path arc;
    arc.move(cx - rr * 0.78, cy - rr * 0.62).arc(rr, rr, false, true, cx + rr * 0.78, cy - rr * 0.62);
    s.path(arc, Style::line(c(0x6f8fb8), r * 0.13));
  }
  s.circle(cx, cy, r * 0.11, Style::fill_of(c(0x6f8fb8)));
  // A wider white stroke goes under the red one and parts it from the arcs. With r = 90 the widths
  // are 21.6 and 11.7 px, which leaves about 5 px of white on either side; in the other order the
  // white would hide the red.
  s.line(cx - r * 0.8, cy - r * 1.0, cx + r * 0.8, cy + r * 0.2, Style::line(pal::kWhite, r * 0.24));
  s.line(cx - r * 0.8, cy - r * 1.0, cx + r * 0.8, cy + r * 0.2, Style::line(c(0xe84545), r * 0.13));
}

std::string net_alert() {
  Svg s(1100, 700);
  panel(s, 10, 10, 1080, 680, pal::kWhite, c(0x6f8fb8), 50);
  // A sleepy cloud and a crossed-out signal, at the top; the labels go below.
  cloud(s, 380, 210, 230, c(0xdfe9f5));
  s.circle(470, 178, 5, Style::fill_of(pal::kNavy));
  s.circle(506, 178, 5, Style::fill_of(pal::kNavy));
  // The curve's middle point is higher than its ends (188 against 198), which turns the mouth
  // down. The smiling faces have it lower.
  s.path(Path().move(474, 198).quad(488, 188, 502, 198), Style::line(pal::kNavy, 4));
  s.ellipse(456, 192, 9, 5, Style::fill_of(c(0xffb3c6)));
  s.ellipse(520, 192, 9, 5, Style::fill_of(c(0xffb3c6)));
  wifi_off(s, 690, 190, 90);
  s.rect(120, 250, 860, 6, Style::fill_of(c(0xdfe9f5)), 3);
  return s.str();
}

// 26 x 16 units: it covers every screen from 4:3 (17.78 x 13.33) to 21:9 (23.33 x 10); the scene sits in its
// middle 22 x 10, the part a 16:9 screen shows.
std::string load_panel() {
  // One world unit is 100 px. Both sizes are whole numbers, so the halvings below use 2.0 to stay
  // in floating point.
  const int w = 2600, h = 1600;
  // Half of what the canvas has beyond the 22 x 10 part: (26 - 22) / 2 = 2 units across and (16 -
  // 10) / 2 = 3 units down. The scene is placed from this corner, so it stays in the part a 16:9
  // screen shows.
  const double ox = 200, oy = 300;  // the corner of the 16:9 part
  Svg s(w, h);
  // Plain sky for the extra height above the 16:9 part, in the colour the bands begin with. The
  // extra pixel reaches under the bands so that no seam shows at oy.
  s.rect(0, 0, w, oy + 1, Style::fill_of(c(0x5fbdf2)));
  bands(s, 0, oy, w, 700, c(0x5fbdf2), c(0xd8f2ff), 40);
  cloud(s, ox + 300, oy + 260, 300, pal::kWhite);
  cloud(s, ox + 1500, oy + 200, 360, pal::kWhite);
  cloud(s, ox + 900, oy + 330, 220, pal::kWhite);
  cloud(s, ox + 1900, oy - 60, 260, pal::kWhite);
  // The two curves meet at (1300, 980) with their control points in line, 550 px across and 120 px
  // down on either side, so the crest runs into the dip without a kink. The path then closes
  // through the bottom corners, which fills all the land below the curve.
  Path hill;
  hill.move(0, oy + 700)
      .quad(ox + 550, oy + 560, ox + 1100, oy + 680)
      .quad(ox + 1650, oy + 800, w, oy + 660)
      .line(w, h)
      .line(0, h)
      .close();
  s.path(hill, Style::fill_of(c(0x7cc47f)));
  s.rect(0, oy + 700, w, h - oy - 700, Style::fill_of(c(0x6cc05a)));
  const double rail = oy + 640;
  s.rect(0, rail, w, 62, Style::fill_of(c(0xb8a58a)));
  // 65 sleepers at 40 px make exactly the 2600 px width, and the last spans 2566 to 2590. The
  // count does not follow w, so a wider canvas needs more of them.
  for (int k = 0; k < 65; ++k) s.rect(k * 40 + 6, rail + 12, 24, 40, Style::fill_of(c(0x8a6a4a)), 3);
  s.rect(0, rail, w, 10, Style::fill_of(c(0x8d96a3)));
  s.rect(0, rail, w, 4, Style::fill_of(c(0xe6ebf0)));
  // A little train in the middle, and three dots for "please wait".
  TrainLook look = conventional_look(3 * 8);  // a tram: short and round
  const double scale_k = 1.3;
  const double len = conventional_length(look) * scale_k;
  // The train is drawn with its wheels at y = 125 in its own pixels. SVG applies the scale first
  // and the move second, so the wheels land at 162.5 and the move has to take 125 * scale_k off
  // the rail height. Half of the scaled length is taken off the middle in the same way.
  s.push(translate(w / 2.0 - len / 2, rail - 125 * scale_k) + " " + artgen::scale(scale_k, scale_k));
  draw_conventional(s, look, 0, 125, Detail::Full);
  s.pop();
  // The dots take colours 0, 2 and 4 of the palette, so it needs at least five entries. They stand
  // at 1240, 1300 and 1360, centred like the train, and are drawn after the pop so that the
  // train's scale does not reach them.
  for (int k = 0; k < 3; ++k)
    s.circle(w / 2.0 - 60 + k * 60, oy + 820, 18, Style::fill_of(kRainbow[k * 2]).outlined(pal::kWhite, 5));
  return s.str();
}

// A dim veil over the whole screen under the network alert (26 x 16 units, wider and taller than any screen
// from 4:3 to 21:9), so the alert reads as covering the game.
std::string net_alert_cover() {
  Svg s(2600, 1600);
  s.rect(0, 0, 2600, 1600, Style::fill_of(c(0x2b3550)).faded(0.55));
  return s.str();
}

void rails(Svg& s, double x0, double x1, double y) {
  // A sleeper is 20 px wide and must start before x1 - 16, so it can pass x1 by less than 4 px.
  // From 60 to 940 the last one covers 916 to 936. The sleepers come first because the rail
  // overlaps their top 4 px.
  for (double x = x0 + 6; x < x1 - 16; x += 34) s.rect(x, y - 2, 20, 18, Style::fill_of(c(0x8a6a4a)), 3);
  s.rect(x0, y - 6, x1 - x0, 8, Style::fill_of(c(0x8d96a3)), 3);
  s.rect(x0, y - 6, x1 - x0, 3, Style::fill_of(c(0xe6ebf0)), 1.5);
}

std::string title(bool japanese) {
  Svg s(1000, 460);
  s.rect(40, 26, 920, 280, Style::fill_of(c(0x7fb6e0)).faded(0.35), 130);
  s.rect(36, 16, 928, 280, Style::fill_of(pal::kWhite).outlined(c(0x7fd6f5), 10), 130);
  if (japanese) {
    caption(s, "でんしゃ", 500, 84, 150, kRainbow, pal::kNavy);
  } else {
    // Ten characters need a smaller size than four. The y changes along with it to keep the words
    // at one height: 100 + 108 / 2 = 154 here and 84 + 150 / 2 = 159 above, both near the plate's
    // middle at 156.
    caption(s, "TRAIN RIDE", 500, 100, 108, kRainbow, pal::kNavy);
  }
  rails(s, 60, 940, 430);
  TrainLook look = conventional_look(0);
  // Sets the number and length of the cars for the logo, whatever the look brings along. This has
  // to come before conventional_length, or the centring would use another length than the train
  // drawn.
  look.cars = 3;
  look.car_len = 180;
  const double k = 0.95;
  const double len = conventional_length(look) * k;
  // Centres the scaled train on x = 500 and sets its wheels on the rails at 430: 125 * 0.95 =
  // 118.75, so the move goes to y 311.25, below the name plate's lower edge at 296.
  s.push(translate(500 - len / 2, 430 - 125 * k) + " " + scale(k, k));
  draw_conventional(s, look, 0, 125, Detail::Full);
  s.pop();
  sparkles(s, {{70, 60}, {930, 70}, {120, 260}, {880, 250}}, 20);
  return s.str();
}

std::string start_btn(bool japanese) {
  Svg s(460, 170);
  pill_button(s, 6, 6, 448, 156, c(0xff8c2e));
  s.circle(92, 80, 44, Style::fill_of(pal::kWhite));
  // The triangle's corners average to about (90.7, 80), close to the disc's centre at (92, 80), so
  // the mark looks centred although its box lies further to the right.
  s.path(rounded_polygon({{78, 56}, {78, 104}, {116, 80}}, {6, 6, 6}), Style::fill_of(c(0xff8c2e)));
  if (japanese) {
    caption(s, "スタート", 285, 52, 56, pal::kWhite, c(0xc95f12));
  } else {
    caption(s, "START", 285, 52, 56, pal::kWhite, c(0xc95f12));
  }
  return s.str();
}

std::string howto_btn(bool japanese) {
  Svg s(400, 110);
  pill_button(s, 4, 4, 392, 102, c(0x9a6fd6));
  s.circle(60, 52, 32, Style::fill_of(pal::kWhite));
  caption(s, "?", 61, 34, 36, c(0x9a6fd6), pal::kWhite);
  if (japanese) {
    caption(s, "あそびかた", 232, 34, 36, pal::kWhite, c(0x6a48a8));
  } else {
    // The smaller letters start lower to stay level with the question mark: 39 + 26 / 2 = 52, the
    // same as 34 + 36 / 2 for the mark and the Japanese text, and the height of the white disc's
    // centre.
    caption(s, "HOW TO PLAY", 238, 39, 26, pal::kWhite, c(0x6a48a8));
  }
  return s.str();
}

std::string notice_panel(bool caution) {
  Svg s(1200, 760);
  const Colour border = caution ? c(0xffa53d) : c(0x5cc8f0);
  panel(s, 10, 10, 1180, 740, caution ? c(0xfffbea) : pal::kWhite, border, 56);
  // The header is a lighter tint of the border colour, so both kinds of panel need just the one
  // choice of border.
  s.path(rounded_rect(60, 50, 1080, 110, 40, 40, 40, 40), Style::fill_of(border.lighter(0.55)));
  if (caution) {
    s.path(rounded_polygon({{140, 150}, {190, 62}, {240, 150}}, {12, 12, 12}),
           Style::fill_of(c(0xffd23f)).outlined(c(0xe08a1e), 6));
    caption(s, "!", 190, 88, 44, pal::kNavy, c(0xffd23f));
    // A grown-up and a child holding hands.
    s.circle(980, 470, 34, Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 3));
    s.path(rounded_rect(944, 510, 72, 130, 30, 30, 10, 10), Style::fill_of(c(0x5cc8f0)));
    s.circle(1080, 540, 26, Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 3));
    s.path(rounded_rect(1052, 570, 56, 80, 24, 24, 8, 8), Style::fill_of(c(0xff8fb1)));
    // The arms reach 6 px into both bodies, from 1010 (the grown-up ends at 1016) to 1058 (the
    // child starts at 1052). Drawn last, they join the two figures without a gap.
    s.line(1010, 560, 1058, 600, Style::line(c(0xffd9b8), 12));
  } else {
    s.circle(190, 105, 40, Style::fill_of(pal::kWhite).outlined(c(0x3a98c8), 5));
    s.circle(190, 84, 7, Style::fill_of(c(0x3a98c8)));
    s.rect(183, 97, 14, 34, Style::fill_of(c(0x3a98c8)), 7);
    TrainLook look = conventional_look(3 * 8 + 3);
    const double k = 0.5;
    const double len = conventional_length(look) * k;
    // The train's right end is fixed at x = 1140, the right edge of the header, and a longer train
    // grows to the left. The rail follows len and goes 20 px past both ends; its middle is at 676,
    // where the wheels are set.
    s.rect(1140 - len - 20, 672, len + 40, 8, Style::fill_of(c(0x8d96a3)), 4);
    s.push(translate(1140 - len, 676 - 125 * k) + " " + scale(k, k));
    draw_conventional(s, look, 0, 125, Detail::Full);
    s.pop();
  }
  return s.str();
}

// Paints the round face, then calls draw on the same canvas before returning. The callback works
// in canvas pixels and is not told the size, so its numbers suit one size only: 110 gives a face
// centred at (55, 53) with radius 50, and 150 one at (75, 73) with radius 70. A new size means new
// numbers in the callback.
std::string round_icon(Colour face, const std::function<void(Svg&)>& draw, int size = 110) {
  Svg s(size, size);
  round_button(s, size / 2.0, size / 2.0 - 2, size / 2.0 - 5, face);
  draw(s);
  return s.str();
}

std::string menu_btn() {
  return round_icon(c(0x5cc8f0), [](Svg& s) {
    for (int k = 0; k < 3; ++k) s.line(32, 36 + k * 17, 78, 36 + k * 17, Style::line(pal::kWhite, 9));
  });
}

std::string settings_btn() {
  return round_icon(c(0x7f8fb0), [](Svg& s) {
    s.path(star(55, 53, 34, 26, 8, 0.1), Style::fill_of(pal::kWhite));
    // The gear's hole is a disc in the button's colour and not a real opening, so this colour must
    // stay equal to the face colour passed to round_icon.
    s.circle(55, 53, 12, Style::fill_of(c(0x7f8fb0)));
  });
}

std::string mode_switch(bool lever) {
  Svg s(260, 110);
  const Colour track = lever ? c(0x3f7fe0) : c(0x46b45a);
  s.rect(6, 14, 248, 90, Style::fill_of(track.darker(0.35)), 45);
  s.rect(6, 8, 248, 90, Style::fill_of(track).outlined(pal::kWhite, 6), 45);
  // Both places are 61 px from their end of the 260 px canvas. The train goes on the side the knob
  // leaves free: from x = 30 when the knob is right, from x = 116 when it is left, where the
  // knob's disc ends at 97.
  const double knob = lever ? 199 : 61;
  s.circle(knob, 53, 36, Style::fill_of(pal::kWhite).outlined(track.darker(0.2), 3));
  if (lever) {
    // A lever in the white knob; a train on the track.
    s.rect(193, 28, 12, 40, Style::fill_of(c(0x5b6270)), 6);
    s.rect(177, 24, 44, 14, Style::fill_of(c(0xffc629)).outlined(c(0xc98f00), 2), 7);
    s.rect(179, 66, 40, 10, Style::fill_of(c(0x5b6270)), 5);
    TrainLook look = conventional_look(1);
    // A single car, drawn without the full detail, as the picture is shrunk to 0.4. The wheels end
    // up at y = 80, since 125 * 0.4 = 50 is taken off in the move.
    look.cars = 1;
    s.push(translate(30, 80 - 125 * 0.4) + " " + scale(0.4, 0.4));
    draw_conventional(s, look, 0, 125, Detail::Simple);
    s.pop();
  } else {
    // A play mark in the knob: the train runs by itself.
    s.path(rounded_polygon({{50, 34}, {50, 72}, {82, 53}}, {5, 5, 5}), Style::fill_of(track));
    TrainLook look = conventional_look(0);
    look.cars = 1;
    s.push(translate(116, 80 - 125 * 0.4) + " " + scale(0.4, 0.4));
    draw_conventional(s, look, 0, 125, Detail::Simple);
    s.pop();
  }
  return s.str();
}

// The depart button in its two states: the train runs (a green lamp lit below, an arrow the way it goes), or
// it is held (a red lamp lit above, a stop hand).
std::string depart_btn(bool held) {
  return round_icon(
      held ? c(0xe85a5a) : c(0x46b45a),
      [held](Svg& s) {
        // The lit lamp is larger and has a white ring, the dark one is plain grey. Together with
        // the lamp's place this tells the two states apart without relying on red and green alone.
        s.rect(104, 36, 40, 84, Style::fill_of(pal::kNavy), 14);
        if (held) {
          s.circle(124, 58, 13, Style::fill_of(c(0xff6b6b)).outlined(pal::kWhite, 3));
          s.circle(124, 98, 12, Style::fill_of(c(0x5a6070)));
          // A raised palm: "wait".
          s.path(rounded_rect(38, 62, 46, 50, 10, 10, 16, 16), Style::fill_of(pal::kWhite));
          // The fingers are 9 px wide and 11 px apart, which leaves 2 px gaps. They reach down to
          // y 70, 8 px into the palm that starts at 62, so that hand and fingers read as one
          // shape.
          for (int k = 0; k < 4; ++k) s.rect(40 + k * 11, 40, 9, 30, Style::fill_of(pal::kWhite), 4.5);
          s.path(rounded_polygon({{84, 90}, {98, 74}, {102, 80}, {86, 104}}, {3, 5, 5, 3}),
                 Style::fill_of(pal::kWhite));
        } else {
          s.circle(124, 58, 12, Style::fill_of(c(0x5a6070)));
          s.circle(124, 98, 13, Style::fill_of(c(0x9bff7a)).outlined(pal::kWhite, 3));
          s.path(rounded_polygon({{30, 82}, {64, 52}, {64, 70}, {96, 70}, {96, 94}, {64, 94}, {64, 112}},
                                 {6, 4, 3, 4, 4, 3, 4}),
                 Style::fill_of(pal::kWhite));
        }
      },
      170);
}

std::string btn_zairaisen() {
  return round_icon(
      c(0xff8c2e),
      [](Svg& s) {
        // A train seen from the front: windscreen, lamps, pantograph.
        s.polyline({{60, 38}, {75, 24}, {90, 38}}, Style::line(c(0x5b6270), 4));
        s.line(62, 24, 88, 24, Style::line(c(0x5b6270), 4));
        // The body's top is at y 38, where the pantograph's arms end. Painting it after them
        // covers their ends, so they seem to stand on the roof.
        s.path(rounded_rect(40, 38, 70, 76, 22, 22, 10, 10),
               Style::fill_of(c(0xf4f6f8)).outlined(c(0x8d96a3), 3));
        s.rect(40, 92, 70, 10, Style::fill_of(c(0x3fae5a)));
        s.path(rounded_rect(48, 48, 54, 30, 10, 10, 4, 4),
               Style::fill_of(c(0x86c3ea)).outlined(pal::kGlassDark, 2));
        s.circle(54, 88, 5, Style::fill_of(pal::kLamp).outlined(c(0xc9a400), 1.5));
        s.circle(96, 88, 5, Style::fill_of(pal::kLamp).outlined(c(0xc9a400), 1.5));
        s.rect(60, 112, 30, 8, Style::fill_of(c(0x5b6270)), 3);
      },
      150);
}

std::string btn_shinkansen() {
  return round_icon(
      c(0x3f7fe0),
      [](Svg& s) {
        // A bullet train's nose from the side, pointing left.
        s.path(Path()
                   .move(130, 104)
                   .line(52, 104)
                   .cubic(22, 104, 14, 96, 18, 88)
                   .cubic(30, 70, 70, 52, 130, 50)
                   .close(),
               Style::fill_of(c(0xf7f8fa)).outlined(c(0x8d96a3), 3));
        // The stripe narrows from 7 px at the right (90 to 97) to about 5 px at the nose (94 to
        // 99). It stops at x = 130, the same straight cut as the body, and has to move with it.
        s.path(Path()
                   .move(24, 94)
                   .cubic(50, 92, 90, 90, 130, 90)
                   .line(130, 97)
                   .cubic(90, 97, 50, 98, 22, 99)
                   .close(),
               Style::fill_of(c(0x1f4fb0)));
        s.path(Path().move(66, 64).cubic(76, 58, 90, 56, 104, 56).line(104, 66).line(70, 68).close(),
               Style::fill_of(c(0x3f5f86)));
        s.ellipse(34, 92, 5, 3, Style::fill_of(pal::kLamp));
        for (double x : {112.0, 124.0})
          s.rect(x, 68, 8, 10, Style::fill_of(pal::kGlass).outlined(pal::kGlassDark, 1.2), 2);
      },
      150);
}

}  // namespace

// Appends to out and leaves the entries already there alone. Generators that need no argument are
// stored as they are; those with a flag or a count are wrapped in a lambda that fixes it.
void add_ui(std::vector<ArtPiece>& out) {
  out.push_back({"ui/heart", "a shiny pink heart", heart_svg});
  for (int n = 0; n <= 5; ++n) {
    const std::string about =
        n < 5 ? std::to_string(n) + " of 5 hearts filled" : "all 5 hearts filled, with sparkles (5 or more)";
    // n is captured by value because the stored generator outlives this turn of the loop; a
    // reference would point to a variable that is gone. The loop gives six pictures, from
    // heart_panel_0 to heart_panel_5.
    out.push_back(
        {"ui/heart_panel_" + std::to_string(n), "heart panel: " + about, [n] { return heart_panel(n); }});
  }
  out.push_back({"ui/heart_plus_btn", "round pink button: a heart with a green plus", heart_plus_btn});
  out.push_back({"ui/sp_btn", "round gold special button: a smiling star with sparkles", sp_btn});
  out.push_back({"ui/sp_caption_plate",
                 "cream rounded plate with a gold rim, under the special button for its caption",
                 sp_caption_plate});
  out.push_back({"ui/popup_daily",
                 "daily popup: calendar page with a heart, smiling sun, present; top left free for the label",
                 popup_daily});
  out.push_back({"ui/popup_special",
                 "special popup: star, five hearts (the price), dump truck, big trailer, racing car",
                 popup_special});
  out.push_back({"ui/popup_heart_plus",
                 "heart-plus popup: a screen with a play mark, an arrow, a heart with +5", popup_heart_plus});
  out.push_back({"ui/btn_close", "round red close button with a white cross", btn_close});
  out.push_back({"ui/btn_ok", "green pill button with a white tick", btn_ok});
  out.push_back(
      {"ui/lever_plate", "lever plate with the six notches (place its centre at y 0.5)", lever_plate});
  out.push_back({"ui/lever_handle", "yellow lever handle with a white pointer in the middle", lever_handle});
  out.push_back(
      {"ui/net_alert", "network alert panel: sleepy cloud and crossed-out signal at the top", net_alert});
  out.push_back({"ui/net_alert_cover",
                 "dim navy veil, 26 x 16, over the whole screen under the network alert", net_alert_cover});
  out.push_back({"ui/load_panel",
                 "full-screen loading cover, 26 x 16 (any screen from 4:3 to 21:9): sky, hill, rails, a "
                 "little tram, three dots",
                 load_panel});
  out.push_back({"ui/title_j", "title logo: でんしゃ in rainbow letters over a train on rails",
                 [] { return title(true); }});
  out.push_back({"ui/title_e", "title logo: TRAIN RIDE in rainbow letters over a train on rails",
                 [] { return title(false); }});
  out.push_back({"ui/start_btn_j", "orange start button with a play mark and スタート",
                 [] { return start_btn(true); }});
  out.push_back(
      {"ui/start_btn_e", "orange start button with a play mark and START", [] { return start_btn(false); }});
  out.push_back({"ui/intro_notice",
                 "notice panel with an info mark in the header and a little train; text left to labels",
                 [] { return notice_panel(false); }});
  out.push_back({"ui/caution_panel",
                 "caution panel with a warning sign, a grown-up and a child; text left to labels",
                 [] { return notice_panel(true); }});
  out.push_back({"ui/menu_btn", "round sky-blue menu button with three bars", menu_btn});
  out.push_back({"ui/howto_btn_j", "purple how-to-play button: a question mark and あそびかた",
                 [] { return howto_btn(true); }});
  out.push_back({"ui/howto_btn_e", "purple how-to-play button: a question mark and HOW TO PLAY",
                 [] { return howto_btn(false); }});
  out.push_back({"ui/settings_btn", "round grey-blue settings button with a gear", settings_btn});
  // The flag is true for the lever, so the automatic picture passes false. The departure button
  // works alike: its flag means held, and false gives the green picture.
  out.push_back({"ui/mode_switch_auto", "green switch, knob left with a play mark: the train runs by itself",
                 [] { return mode_switch(false); }});
  out.push_back({"ui/mode_switch_lever", "blue switch, knob right with a lever: the child drives",
                 [] { return mode_switch(true); }});
  out.push_back({"ui/depart_btn",
                 "round green departure button: a green signal and an arrow (the train runs)",
                 [] { return depart_btn(false); }});
  out.push_back({"ui/depart_btn_hold",
                 "round red departure button: a red signal and a raised palm (the train waits)",
                 [] { return depart_btn(true); }});
  out.push_back({"ui/btn_zairaisen", "round orange button: a train seen from the front", btn_zairaisen});
  out.push_back({"ui/btn_shinkansen", "round blue button: a bullet train's nose", btn_shinkansen});
}

}  // namespace artgen
