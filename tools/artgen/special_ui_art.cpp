// Pictures of the special time and the heart offers: the waiting card of an advertisement channel, the
// watch and use buttons, the countdown plate and the plate under the special-vehicle buttons. Texts are left
// to the scene's labels, so one picture serves both languages.
#include <cmath>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

void clock_face(Svg& s, double cx, double cy, double r) {
  s.circle(cx, cy + r * 0.06, r, Style::fill_of(c(0x8c3d57)).faded(0.3));
  s.circle(cx, cy, r, Style::fill_of(pal::kWhite).outlined(c(0x3f7fe0), r * 0.12));
  for (int k = 0; k < 12; ++k) {
    const double a = k * kPi / 6;
    s.circle(cx + std::sin(a) * r * 0.74, cy - std::cos(a) * r * 0.74, r * 0.05, Style::fill_of(c(0x2f3a5a)));
  }
  s.line(cx, cy, cx, cy - r * 0.55, Style::line(c(0x2f3a5a), r * 0.09));
  s.line(cx, cy, cx + r * 0.4, cy + r * 0.12, Style::line(c(0xe84545), r * 0.07));
  s.circle(cx, cy, r * 0.08, Style::fill_of(c(0x2f3a5a)));
}

// The heart offer is resting: a clock and a sleeping heart; the top is free for the label.
std::string popup_heart_wait() {
  Svg s(900, 620);
  panel(s, 10, 10, 880, 600, c(0xf3f0ff), c(0x9a6fd6), 48);
  clock_face(s, 300, 380, 110);
  s.path(heart(620, 390, 190), Style::fill_of(c(0xff8fb1)).outlined(c(0xd94f7a), 9));
  // Closed eyes and a small smile: the heart is asleep.
  s.polyline({{578, 372}, {592, 382}, {606, 372}}, Style::line(c(0x8c3d57), 7));
  s.polyline({{634, 372}, {648, 382}, {662, 372}}, Style::line(c(0x8c3d57), 7));
  s.polyline({{606, 418}, {620, 426}, {634, 418}}, Style::line(c(0x8c3d57), 6));
  caption(s, "Z", 740, 250, 44, c(0x9a6fd6), pal::kWhite);
  caption(s, "Z", 785, 205, 32, c(0x9a6fd6), pal::kWhite);
  return s.str();
}

// A green pill with a play mark: watch a little film for hearts.
std::string btn_watch() {
  Svg s(300, 120);
  pill_button(s, 4, 4, 292, 110, c(0x46b45a));
  s.path(rounded_polygon({{118, 30}, {118, 88}, {170, 59}}, {6, 6, 6}), Style::fill_of(pal::kWhite));
  s.path(heart(220, 60, 48), Style::fill_of(c(0xff8fb1)).outlined(pal::kWhite, 4));
  return s.str();
}

// A golden pill with a star: use five hearts for the special time.
std::string btn_use() {
  Svg s(300, 120);
  pill_button(s, 4, 4, 292, 110, c(0xffb52e));
  s.path(star(110, 60, 40, 18, 5, 0.2), Style::fill_of(c(0xfff3a0)).outlined(c(0xe08a1e), 4));
  s.path(heart(200, 60, 50), Style::fill_of(c(0xff6f9e)).outlined(pal::kWhite, 4));
  caption(s, "5", 250, 40, 40, pal::kWhite, c(0xd94f7a));
  return s.str();
}

// The countdown of the special time: a clock beside room for the seconds.
std::string sp_timer() {
  Svg s(260, 110);
  s.rect(6, 12, 248, 94, Style::fill_of(c(0x8c6529)).faded(0.35), 46);
  s.rect(4, 4, 252, 96, Style::fill_of(c(0xfffbe0)).outlined(c(0xffb84a), 7), 46);
  clock_face(s, 56, 52, 32);
  return s.str();
}

// The plate the four special-vehicle buttons stand on.
std::string sp_panel() {
  Svg s(560, 180);
  s.rect(8, 14, 548, 162, Style::fill_of(c(0x8c6529)).faded(0.3), 40);
  s.rect(4, 4, 552, 166, Style::fill_of(c(0xfffbe0)).faded(0.92).outlined(c(0xffb84a), 7), 40);
  for (double x : {40.0, 520.0}) s.path(star(x, 30, 18, 8, 5, 0.2), Style::fill_of(c(0xffe066)));
  return s.str();
}

}  // namespace

void add_special_ui(std::vector<ArtPiece>& out) {
  out.push_back({"ui/popup_heart_wait",
                 "heart offer resting: a clock and a sleeping heart; top free for the label",
                 popup_heart_wait});
  out.push_back({"ui/btn_watch", "green pill button with a play mark and a heart", btn_watch});
  out.push_back({"ui/btn_use", "golden pill button with a star, a heart and 5", btn_use});
  out.push_back(
      {"ui/sp_timer", "countdown plate of the special time: a clock, room for the seconds", sp_timer});
  out.push_back({"ui/sp_panel", "plate under the four special-vehicle buttons", sp_panel});
}

}  // namespace artgen
