// The game's icon (the desktop entry's and the window's): the first commuter train, one car long, on its
// rails under a summer sky, in a rounded square that reads at 16 px as well as at 256.
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/train_art.h"

namespace artgen {

namespace {

std::string app_icon() {
  constexpr int kSide = 256;
  Svg s(kSide, kSide);
  const Colour sky = c(0x8fd3ff), hill = c(0x7ccf5a), ground = c(0x5fb548);
  s.rect(4, 4, kSide - 8, kSide - 8, Style::fill_of(sky), 40);
  s.circle(196, 62, 26, Style::fill_of(pal::kGold));
  cloud(s, 26, 48, 84, pal::kWhite);
  s.path(Path().move(4, 176).cubic(70, 140, 150, 150, 252, 168).line(252, 212).line(4, 212).close(),
         Style::fill_of(hill));
  s.path(rounded_rect(4, 196, kSide - 8, 56, 0, 0, 40, 40), Style::fill_of(ground));
  // Sleepers and the rail the wheels stand on.
  const double rail = 200;
  for (double x = 14; x < 244; x += 22) s.rect(x, rail + 2, 12, 8, Style::fill_of(c(0x8a6a4a)), 2);
  s.rect(8, rail - 1, kSide - 16, 5, Style::fill_of(pal::kSteel), 2);

  TrainLook look = conventional_look(0);
  look.cars = 1;
  const double length = conventional_length(look);
  const double scale_by = 212 / length;
  // The train's picture has its wheels on y 125; scaled about its front, they come down on the rail.
  s.push(translate(22, rail - 125 * scale_by) + " " + scale(scale_by, scale_by));
  draw_conventional(s, look, 0, 125, Detail::Full);
  s.pop();
  s.rect(4, 4, kSide - 8, kSide - 8, Style::line(sky.darker(0.35), 6), 40);
  return s.str();
}

}  // namespace

void add_icon(std::vector<ArtPiece>& out) {
  out.push_back(
      {"ui/app_icon", "the game's icon: a commuter train on its rails under a summer sky", app_icon});
}

}  // namespace artgen
