// Pictures of the advertising and consent screens as the desktop game draws them: the house banner, the
// little break between rides, the consent form with its two answers, the test-ads notice and the
// hearts-received popup. Texts are left to the scene's labels, so one picture serves both languages.
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/train_art.h"

namespace artgen {

namespace {

void banner_rails(Svg& s, double x0, double x1, double y) {
  for (double x = x0 + 6; x < x1 - 16; x += 34) s.rect(x, y - 2, 20, 14, Style::fill_of(c(0x8a6a4a)), 3);
  s.rect(x0, y - 6, x1 - x0, 7, Style::fill_of(c(0x8d96a3)), 3);
}

void little_train(Svg& s, int look_index, double x, double rail_y, double k) {
  TrainLook look = conventional_look(look_index);
  look.cars = 2;
  s.push(translate(x, rail_y - 125 * k) + " " + scale(k, k));
  draw_conventional(s, look, 0, 125, Detail::Simple);
  s.pop();
}

void hearts_row(Svg& s, double x, double y, double w, int n) {
  for (int k = 0; k < n; ++k) {
    s.path(heart(x + k * w * 1.3, y, w), Style::fill_of(pal::kHeart).outlined(pal::kHeart.darker(0.35), 3));
    s.ellipse(x + k * w * 1.3 - w * 0.22, y - w * 0.2, w * 0.12, w * 0.07,
              Style::fill_of(pal::kWhite).faded(0.7));
  }
}

// The strip the banner stands in, at the width of a 16:9 screen: the game's own sky, hills, rails and a
// little train, with no link and nothing that looks like a button.
std::string house_banner() {
  const int w = 1778, h = 90;
  Svg s(w, h);
  bands(s, 0, 0, w, h, c(0x8fd3f7), c(0xe4f6ff), 6);
  for (double x : {120.0, 640.0, 1180.0, 1600.0}) cloud(s, x, 18, 120, pal::kWhite);
  Path hills;
  hills.move(0, 70)
      .quad(300, 40, 600, 66)
      .quad(900, 90, 1200, 58)
      .quad(1500, 34, w, 64)
      .line(w, h)
      .line(0, h)
      .close();
  s.path(hills, Style::fill_of(c(0x7cc47f)));
  banner_rails(s, 0, w, 82);
  little_train(s, 3 * 8, 700, 82, 0.5);
  hearts_row(s, 80, 52, 30, 3);
  hearts_row(s, 1560, 52, 30, 3);
  s.rect(2, 2, w - 4, h - 4, Style::fill_of(pal::kWhite).faded(0).outlined(c(0xffffff), 4), 10);
  return s.str();
}

// Dims the whole screen behind a card; wide enough for any phone held sideways.
std::string screen_dim() {
  Svg s(2400, 1000);
  s.rect(0, 0, 2400, 1000, Style::fill_of(pal::kNavy).faded(0.72));
  return s.str();
}

// The little break: a train resting under the moon and stars, with room at the top for the caption and at the
// top right for the countdown.
std::string break_card() {
  const int w = 1100, h = 700;
  Svg s(w, h);
  panel(s, 10, 10, w - 20, h - 20, c(0xfff8e8), c(0x7fb6e0), 48);
  s.rect(60, 250, w - 120, 330, Style::fill_of(c(0x33407a)), 30);
  for (auto [x, y] :
       {std::pair{150.0, 300.0}, {320.0, 280.0}, {560.0, 310.0}, {700.0, 275.0}, {900.0, 300.0}})
    s.path(star(x, y, 16, 7, 5, 0.2), Style::fill_of(c(0xffe680)));
  s.circle(840, 360, 46, Style::fill_of(c(0xfff3b0)));
  s.circle(866, 346, 40, Style::fill_of(c(0x33407a)));
  Path hill;
  hill.move(60, 520)
      .quad(400, 450, 700, 500)
      .quad(900, 530, w - 60, 490)
      .line(w - 60, 580)
      .line(60, 580)
      .close();
  s.path(hill, Style::fill_of(c(0x3f7f5a)));
  banner_rails(s, 60, w - 60, 560);
  little_train(s, 5 * 8, 260, 560, 0.8);
  // "z z z" of the sleeping train.
  for (int k = 0; k < 3; ++k) {
    const double x = 620 + k * 46, y = 470 - k * 40, a = 16 + k * 4;
    s.polyline({{x, y}, {x + a, y}, {x, y + a}, {x + a, y + a}}, Style::line(pal::kWhite, 5));
  }
  // The countdown's clock face.
  s.circle(w - 120, 120, 72, Style::fill_of(pal::kWhite).outlined(c(0xffb52e), 10));
  return s.str();
}

// The consent form: a panel for grown-ups, with a shield and a little family in its header.
std::string consent_form() {
  const int w = 1300, h = 800;
  Svg s(w, h);
  panel(s, 10, 10, w - 20, h - 20, c(0xf4f8ff), c(0x6f8fd6), 48);
  s.rect(40, 40, w - 80, 150, Style::fill_of(c(0xdfe8fb)), 30);
  Path shield;
  shield.move(120, 60)
      .line(190, 80)
      .line(190, 130)
      .quad(190, 170, 120, 190)
      .quad(50, 170, 50, 130)
      .line(50, 80)
      .close();
  s.path(shield, Style::fill_of(c(0x46b45a)).outlined(c(0x2f7f3a), 5));
  s.polyline({{90, 125}, {112, 148}, {152, 100}}, Style::line(pal::kWhite, 10));
  // A grown-up and a child, hand in hand.
  s.circle(w - 200, 85, 22, Style::fill_of(c(0xf2c9a0)));
  s.rect(w - 222, 110, 44, 70, Style::fill_of(c(0x3f7fe0)), 14);
  s.circle(w - 120, 115, 16, Style::fill_of(c(0xf2c9a0)));
  s.rect(w - 136, 134, 32, 46, Style::fill_of(c(0xff8c2e)), 10);
  s.line(w - 178, 140, w - 136, 150, Style::line(c(0xf2c9a0), 6));
  return s.str();
}

// The two answers: as large and as plain as each other, so that neither is the "right" one.
std::string choice(bool yes) {
  Svg s(560, 130);
  pill_button(s, 4, 4, 552, 120, yes ? c(0x46b45a) : c(0x5f8fd6));
  if (yes) {
    s.polyline({{50, 62}, {70, 82}, {104, 42}}, Style::line(pal::kWhite, 11));
  } else {
    s.line(52, 40, 96, 84, Style::line(pal::kWhite, 11));
    s.line(96, 40, 52, 84, Style::line(pal::kWhite, 11));
  }
  return s.str();
}

// A tag in the corner of the screen while test ads are requested.
std::string test_notice() {
  Svg s(420, 100);
  s.rect(4, 4, 412, 92, Style::fill_of(c(0xffd400)).outlined(pal::kNavy, 6), 18);
  for (int k = 0; k < 6; ++k)
    s.path(
        rounded_polygon({{20.0 + k * 66, 88}, {50.0 + k * 66, 88}, {80.0 + k * 66, 58}, {50.0 + k * 66, 58}},
                        {2, 2, 2, 2}),
        Style::fill_of(pal::kNavy).faded(0.25));
  caption(s, "TEST AD", 210, 20, 46, pal::kNavy, pal::kWhite);
  return s.str();
}

// Thanks for watching: a big heart with +5 between two little trains, room at the top for the label.
std::string hearts_received() {
  const int w = 900, h = 620;
  Svg s(w, h);
  panel(s, 10, 10, w - 20, h - 20, c(0xfff0f5), c(0xff6f9e), 48);
  s.path(heart(450, 380, 230), Style::fill_of(pal::kHeart).outlined(pal::kHeart.darker(0.35), 10));
  s.ellipse(400, 330, 30, 18, Style::fill_of(pal::kWhite).faded(0.7));
  caption(s, "+5", 450, 340, 80, pal::kWhite, c(0xd94f7a));
  for (auto [x, y] : {std::pair{240.0, 300.0}, {660.0, 290.0}, {700.0, 470.0}, {200.0, 480.0}})
    s.path(sparkle(x, y, 22), Style::fill_of(c(0xffe066)).outlined(c(0xffe066).darker(0.25), 1.2));
  banner_rails(s, 50, w - 50, 548);
  return s.str();
}

}  // namespace

void add_ads(std::vector<ArtPiece>& out) {
  out.push_back({"ads/house_banner",
                 "house banner for the bottom strip: sky, hills, rails, a little tram, hearts; no link",
                 house_banner});
  out.push_back({"ads/screen_dim", "translucent navy cover that dims the screen behind a card", screen_dim});
  out.push_back({"ads/break_card",
                 "little-break card: a train asleep under the moon and stars; a clock face top right for the "
                 "countdown; top free for the label",
                 break_card});
  out.push_back(
      {"ads/consent_form",
       "consent form panel for grown-ups: a green shield with a tick and a grown-up with a child in the "
       "header; text left to labels",
       consent_form});
  out.push_back({"ads/choice_yes", "green answer button with a white tick (label on top)",
                 [] { return choice(true); }});
  out.push_back({"ads/choice_no", "blue answer button with a white cross (label on top)",
                 [] { return choice(false); }});
  out.push_back({"ads/test_notice", "yellow tag: TEST AD", test_notice});
  out.push_back({"ads/hearts_received", "hearts-received popup: a big heart with +5, sparkles, rails",
                 hearts_received});
}

}  // namespace artgen
