// Pictures of the support menus, the parental gate and the review prompt: panels with room for the scene's
// labels, a pill button per menu entry with its own pictogram, the gate's keys and back button, the
// could-not-open notice, the review popup, its stars and buttons, and the small developer and star buttons.
// Texts are left to the labels, so one picture serves both languages.
#include <cmath>
#include <functional>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

// Draws the menu pictures and lists them under their file names. Panels, buttons and stars each
// come from a function that builds one canvas and returns its text, while the small pictograms
// draw onto a canvas handed to them, around a centre point. The menu entries join the two: one
// shared pill takes its colour and pictogram from a table. Functions that need arguments are
// wrapped in lambdas, because a listed piece is drawn by a call without any. Later shapes cover
// earlier ones, so backgrounds come first.
const Colour kGold = c(0xffc629);

// A wide pill for a menu entry: its pictogram in a white disc at the left, the label's room to the right.
std::string menu_entry(Colour face, const std::function<void(Svg&, double, double)>& pictogram) {
  Svg s(560, 96);
  pill_button(s, 4, 4, 552, 88, face);
  s.circle(52, 44, 32, Style::fill_of(pal::kWhite).outlined(face.darker(0.2), 3));
  // The pictogram gets the disc's centre and has to stay within its radius of 32, less the
  // outline; the largest here, the crossed-out badge, reaches 26.
  pictogram(s, 52, 44);
  return s.str();
}

void shield_lock(Svg& s, double cx, double cy) {
  // The right side runs down to the point and the left side mirrors it back up, so a change to one
  // half needs the same change in the other.
  s.path(Path()
             .move(cx, cy - 22)
             .line(cx + 18, cy - 14)
             .cubic(cx + 18, cy + 6, cx + 10, cy + 16, cx, cy + 22)
             .cubic(cx - 10, cy + 16, cx - 18, cy + 6, cx - 18, cy - 14)
             .close(),
         Style::fill_of(c(0x3f7fe0)));
  s.rect(cx - 8, cy - 2, 16, 12, Style::fill_of(pal::kWhite), 2);
  // The shackle's legs are 10 px apart and the arc's radius is 5, so the arc is an exact half
  // circle. Change the two together.
  s.path(Path()
             .move(cx - 5, cy - 2)
             .line(cx - 5, cy - 7)
             .arc(5, 5, false, true, cx + 5, cy - 7)
             .line(cx + 5, cy - 2),
         Style::line(pal::kWhite, 3));
}

void app_tiles(Svg& s, double cx, double cy) {
  const Colour tiles[4] = {c(0xe84545), c(0xf5b700), c(0x3fae5a), c(0x3f7fe0)};
  // k % 2 picks the column and k / 2 the row. Tiles of 17 px at a step of 21 leave gaps of 4 and
  // span -19 to +19, which keeps the block centred.
  for (int k = 0; k < 4; ++k)
    s.rect(cx - 19 + (k % 2) * 21, cy - 19 + (k / 2) * 21, 17, 17, Style::fill_of(tiles[k]), 5);
}

void globe(Svg& s, double cx, double cy) {
  s.circle(cx, cy, 20, Style::fill_of(c(0x5cc8f0)).outlined(c(0x1f8a9a), 3));
  s.ellipse(cx, cy, 9, 20, Style::line(c(0x1f8a9a), 2.5));
  s.line(cx - 20, cy, cx + 20, cy, Style::line(c(0x1f8a9a), 2.5));
  // At 10 px from the middle a circle of radius 20 is about 17.3 px wide on each side, so these
  // curves start and end 17 px out, at the globe's rim.
  s.path(Path().move(cx - 17, cy - 10).quad(cx, cy - 4, cx + 17, cy - 10), Style::line(c(0x1f8a9a), 2));
  s.path(Path().move(cx - 17, cy + 10).quad(cx, cy + 4, cx + 17, cy + 10), Style::line(c(0x1f8a9a), 2));
}

void envelope(Svg& s, double cx, double cy) {
  s.rect(cx - 21, cy - 14, 42, 28, Style::fill_of(c(0xfff3d6)).outlined(c(0x3fae5a), 3), 4);
  s.polyline({{cx - 19, cy - 12}, {cx, cy + 3}, {cx + 19, cy - 12}}, Style::line(c(0x3fae5a), 3));
}

void one_star(Svg& s, double cx, double cy) {
  s.path(star(cx, cy + 1, 22, 10, 5, 0.2), Style::fill_of(kGold).outlined(c(0xe08a1e), 3));
}

void no_ads(Svg& s, double cx, double cy) {
  s.rect(cx - 18, cy - 12, 36, 24, Style::fill_of(c(0xff8fb1)), 5);
  // These letters are part of the picture, unlike the labels, so they stay the same in both
  // languages.
  caption(s, "AD", cx, cy - 7, 14, pal::kWhite, c(0xd94f7a));
  s.circle(cx, cy, 24, Style::line(c(0xe84545), 4));
  // The slash ends 17 px across and 17 px up or down, about 24 px from the centre, so it meets the
  // ring. Ring and slash come last to lie over the badge.
  s.line(cx - 17, cy + 17, cx + 17, cy - 17, Style::line(c(0xe84545), 4));
}

void eu_stars(Svg& s, double cx, double cy) {
  s.circle(cx, cy, 24, Style::fill_of(c(0x2f4fb0)));
  for (int k = 0; k < 12; ++k) {
    // Twelve steps of 30 degrees. The stars' centres lie 15 px out and their points reach 4.5
    // further, 19.5 in all, inside the disc's 24.
    const double a = k * 3.14159265358979 / 6;
    s.path(star(cx + std::cos(a) * 15, cy + std::sin(a) * 15, 4.5, 2, 5, 0.1), Style::fill_of(kGold));
  }
}

// The menu panel: a header band for the title and a close corner; the entries stack below.
std::string menu_panel(int height) {
  // Only the panel grows with the height; the header stays at y 40 to 124. At 900 the space below
  // it is 766 px, and six entries of 96 take 576; at 560 it is 426, and three take 288.
  Svg s(720, height);
  panel(s, 10, 10, 700, height - 20, c(0xf7fbff), c(0x7f8fb0), 44);
  s.path(rounded_rect(50, 40, 620, 84, 34, 34, 34, 34), Style::fill_of(c(0xdfe6f2)));
  // A gear in the header: the settings this menu belongs to.
  s.path(star(104, 82, 28, 21, 8, 0.1), Style::fill_of(c(0x7f8fb0)));
  // The gear's hole is a disc in the header band's colour, so the two colours must change
  // together.
  s.circle(104, 82, 10, Style::fill_of(c(0xdfe6f2)));
  return s.str();
}

std::string developer_btn() {
  Svg s(100, 100);
  round_button(s, 50, 48, 45, c(0x9a6fd6));
  // A little workshop: a house with a gear over its door.
  s.path(rounded_polygon({{28, 48}, {50, 28}, {72, 48}, {72, 72}, {28, 72}}, {3, 3, 3, 3, 3}),
         Style::fill_of(pal::kWhite));
  // The gear has the button's own purple and its hole the house's white, so both look cut out.
  s.path(star(50, 56, 10, 7, 8, 0.1), Style::fill_of(c(0x9a6fd6)));
  s.circle(50, 56, 3.5, Style::fill_of(pal::kWhite));
  return s.str();
}

// The gate: an adult's task, so a grown-up and a padlock in the header; the question and number pad below.
std::string gate_panel() {
  Svg s(1000, 760);
  panel(s, 10, 10, 980, 740, c(0xfffdf5), c(0x5b6270), 48);
  s.path(rounded_rect(50, 40, 900, 96, 38, 38, 38, 38), Style::fill_of(c(0xe6e9ee)));
  s.rect(86, 84, 44, 36, Style::fill_of(c(0xf5b700)).outlined(c(0xc98f00), 3), 6);
  s.path(Path().move(96, 84).line(96, 72).arc(12, 12, false, true, 120, 72).line(120, 84),
         Style::line(c(0x8d96a3), 6));
  s.circle(108, 100, 5, Style::fill_of(pal::kNavy));
  s.circle(890, 70, 18, Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 3));
  s.path(rounded_rect(868, 90, 44, 40, 18, 18, 4, 4), Style::fill_of(c(0x5cc8f0)));
  return s.str();
}

// A key of the gate's number pad (the digit is a label).
std::string gate_key() {
  Svg s(130, 90);
  pill_button(s, 4, 4, 122, 82, c(0x3f7fe0));
  return s.str();
}

// The pad's OK key (its caption is a label).
std::string gate_ok() {
  Svg s(250, 90);
  pill_button(s, 4, 4, 242, 82, c(0x3fae5a));
  return s.str();
}

// The box that shows the digits typed so far.
std::string gate_entry() {
  Svg s(240, 84);
  s.rect(4, 4, 232, 76, Style::fill_of(pal::kWhite).outlined(c(0x8d96a3), 4), 18);
  return s.str();
}

std::string gate_back() {
  Svg s(280, 90);
  pill_button(s, 4, 4, 272, 82, c(0x9aa3ad));
  // Seven corners and seven radii, in the same order, starting at the arrow's tip on the left. The
  // shaft runs from y 30 to 50 and the head from 18 to 62, both centred on 40.
  s.path(rounded_polygon({{30, 40}, {58, 18}, {58, 30}, {84, 30}, {84, 50}, {58, 50}, {58, 62}},
                         {4, 3, 2, 3, 3, 2, 3}),
         Style::fill_of(pal::kWhite));
  return s.str();
}

std::string link_notice() {
  Svg s(760, 170);
  panel(s, 6, 6, 748, 158, c(0xfff7e6), c(0xffa53d), 40);
  // Two chain links apart: the link did not go through.
  s.rect(40, 60, 56, 30, Style::line(c(0x8d96a3), 9), 15);
  s.rect(112, 76, 56, 30, Style::line(c(0x8d96a3), 9), 15);
  // Two short red strokes, above and below the gap, mark the break.
  s.line(98, 56, 108, 46, Style::line(c(0xe84545), 5));
  s.line(104, 112, 114, 122, Style::line(c(0xe84545), 5));
  return s.str();
}

std::string review_panel() {
  Svg s(1000, 640);
  panel(s, 10, 10, 980, 620, c(0xfffbea), c(0xffb84a), 48);
  s.path(rounded_rect(50, 40, 900, 96, 38, 38, 38, 38), Style::fill_of(c(0xffeec2)));
  // A smiling star beside the title.
  s.path(star(106, 88, 38, 17, 5, 0.2), Style::fill_of(kGold).outlined(c(0xe08a1e), 4));
  s.circle(98, 88, 3.5, Style::fill_of(pal::kNavy));
  s.circle(114, 88, 3.5, Style::fill_of(pal::kNavy));
  s.path(Path().move(99, 97).quad(106, 103, 113, 97), Style::line(pal::kNavy, 3));
  return s.str();
}

std::string review_star(bool filled) {
  Svg s(120, 120);
  // Both states use the same star shape and outline width, so a scene can swap one picture for the
  // other without the star shifting or changing size. Only the colours and the highlight differ.
  if (filled) {
    s.path(star(60, 64, 54, 24, 5, 0.2), Style::fill_of(kGold).outlined(c(0xe08a1e), 5));
    s.ellipse(46, 44, 10, 6, Style::fill_of(pal::kWhite).faded(0.6));
  } else {
    s.path(star(60, 64, 54, 24, 5, 0.2), Style::fill_of(c(0xf2ecdc)).outlined(c(0xc9bfa4), 5));
  }
  return s.str();
}

std::string wide_button(Colour face, bool tick) {
  Svg s(460, 100);
  pill_button(s, 4, 4, 452, 92, face);
  s.circle(52, 46, 30, Style::fill_of(pal::kWhite));
  if (tick) {
    // The tick takes the button's face colour, so it looks cut through the white disc.
    s.polyline({{38, 46}, {49, 58}, {68, 34}}, Style::line(face, 8));
  } else {
    // A pencil: write a review.
    s.line(38, 62, 64, 32, Style::line(face.darker(0.2), 10));
    // The pink end continues the pencil's line from (64, 32), and the dark dot marks its point at
    // the other end.
    s.line(64, 32, 68, 28, Style::line(c(0xff8fb1), 10));
    s.circle(36, 64, 3, Style::fill_of(pal::kNavy));
  }
  return s.str();
}

std::string star_btn() {
  Svg s(100, 100);
  round_button(s, 50, 48, 45, c(0xffb52e));
  s.path(star(50, 51, 28, 12, 5, 0.2), Style::fill_of(pal::kWhite));
  return s.str();
}

}  // namespace

void add_menus(std::vector<ArtPiece>& out) {
  out.push_back({"ui/menu_panel", "ride support menu panel: header band with a gear, room for six entries",
                 [] { return menu_panel(900); }});
  out.push_back({"ui/menu_panel_title", "title support menu panel: header band with a gear, three entries",
                 [] { return menu_panel(560); }});
  const struct {
    const char* name;
    const char* about;
    uint32_t face;
    void (*draw)(Svg&, double, double);
  } entries[] = {
      {"ui/menu_entry_privacy", "blue menu entry: a shield with a lock (privacy policy)", 0x3f7fe0,
       shield_lock},
      {"ui/menu_entry_apps", "orange menu entry: four app tiles (the developer's apps)", 0xff8c2e, app_tiles},
      {"ui/menu_entry_web", "teal menu entry: a globe (the developer's website)", 0x2fb0b8, globe},
      {"ui/menu_entry_inquiry", "green menu entry: an envelope (inquiry)", 0x3fae5a, envelope},
      {"ui/menu_entry_review", "gold menu entry: a star (review)", 0xf0a800, one_star},
      {"ui/menu_entry_premium", "pink menu entry: a crossed-out AD badge (paid edition)", 0xe86f9e, no_ads},
      {"ui/menu_entry_gdpr", "navy menu entry: a ring of gold stars (consent settings)", 0x2f4fb0, eu_stars},
  };
  for (const auto& e : entries) {
    const Colour face = c(e.face);
    auto draw = e.draw;
    out.push_back({e.name, e.about, [face, draw] { return menu_entry(face, draw); }});
  }
  out.push_back({"ui/developer_btn", "small round purple button: a workshop with a gear (developer page)",
                 developer_btn});
  out.push_back({"ui/gate_panel", "parental gate panel: a padlock and a grown-up in the header", gate_panel});
  out.push_back({"ui/gate_key", "blue key of the gate's number pad (the digit is a label)", gate_key});
  out.push_back({"ui/gate_ok", "green OK key of the gate's number pad (the caption is a label)", gate_ok});
  out.push_back({"ui/gate_entry", "white box for the digits typed at the gate", gate_entry});
  out.push_back({"ui/gate_back", "grey pill with a back arrow (leave the gate)", gate_back});
  out.push_back(
      {"ui/link_notice", "orange notice card: two chain links apart (a link could not open)", link_notice});
  out.push_back({"ui/review_panel", "review popup: a smiling star in the header, room for texts and stars",
                 review_panel});
  out.push_back({"ui/hoshi_empty", "an empty (pale) review star", [] { return review_star(false); }});
  out.push_back({"ui/hoshi_filled", "a filled gold review star", [] { return review_star(true); }});
  out.push_back({"ui/rate_btn", "green wide button with a pencil (write a review)",
                 [] { return wide_button(c(0x46b45a), false); }});
  out.push_back({"ui/review_done_btn", "grey-blue wide button with a tick (already reviewed)",
                 [] { return wide_button(c(0x7f8fb0), true); }});
  out.push_back({"ui/star_btn", "small round orange button with a white star (rate the game)", star_btn});
}

}  // namespace artgen
