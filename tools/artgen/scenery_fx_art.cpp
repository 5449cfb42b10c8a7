// The little answers of the landscape to a tap, drawn over the thing tapped: a door swinging open, leaves
// shaken from a tree, the sun's smile, a cloud's puff, birds rising from a hill, the heart strip's sparkle.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

std::string door_open() {
  // Drawn over a house's door (50 x 100, centred): the warm lit doorway, the door swung open to its left.
  Svg s(110, 100);
  s.path(rounded_rect(30, 0, 50, 100, 25, 25, 0, 0), Style::fill_of(c(0xffd98a)));
  s.path(rounded_rect(38, 12, 34, 88, 17, 17, 0, 0), Style::fill_of(c(0xffefc4)));
  s.polygon({{30, 6}, {8, 18}, {8, 100}, {30, 100}}, Style::fill_of(c(0x9c6b4a)).outlined(c(0x6e4a32), 2));
  s.circle(13, 62, 2.6, Style::fill_of(pal::kGold));
  return s.str();
}

std::string tree_leaves() {
  // Leaves shaken loose around a crown 150 px tall.
  Svg s(180, 150);
  const double spots[][3] = {{20, 40, 20}, {160, 46, -30}, {40, 120, 40}, {150, 110, -10},
                             {90, 12, 60}, {10, 86, -50},  {172, 88, 15}, {100, 140, 80}};
  const Colour greens[] = {c(0x5cbf4a), c(0x8fd65c), c(0x3f9f3a), c(0xb5e06a)};
  int k = 0;
  for (const auto& p : spots) {
    const double a = p[2] * M_PI / 180, dx = std::cos(a) * 9, dy = std::sin(a) * 9;
    s.path(Path()
               .move(p[0] - dx, p[1] - dy)
               .quad(p[0] - dy, p[1] + dx, p[0] + dx, p[1] + dy)
               .quad(p[0] + dy, p[1] - dx, p[0] - dx, p[1] - dy)
               .close(),
           Style::fill_of(greens[k++ % 4]).outlined(c(0x2f7a2c), 1.4));
  }
  return s.str();
}

std::string sun_smile() {
  // A smiling face for the sun (116 px across): happy closed eyes, a wide smile, rosy cheeks.
  Svg s(116, 116);
  const Style ink = Style::line(c(0x8a5a1e), 4.5);
  s.path(Path().move(34, 50).quad(42, 40, 50, 50), ink);
  s.path(Path().move(66, 50).quad(74, 40, 82, 50), ink);
  s.path(Path().move(36, 66).quad(58, 92, 80, 66).close(),
         Style::fill_of(c(0xe2574c)).outlined(c(0x8a5a1e), 3));
  s.circle(26, 66, 8, Style::fill_of(c(0xff9ebb)).faded(0.7));
  s.circle(90, 66, 8, Style::fill_of(c(0xff9ebb)).faded(0.7));
  return s.str();
}

std::string cloud_puff() {
  // A soft white puff the size of a cloud 200 px wide, swelling over it.
  Svg s(220, 110);
  const Style white = Style::fill_of(c(0xffffff)).faded(0.85);
  cloud(s, 10, 100, 200, c(0xffffff));
  s.circle(40, 70, 22, white);
  s.circle(180, 72, 20, white);
  s.circle(112, 28, 26, white);
  return s.str();
}

std::string hill_birds() {
  // Three small birds taking off.
  Svg s(120, 70);
  const Style ink = Style::line(c(0x4a5563), 4);
  const double birds[][3] = {{24, 50, 1}, {62, 26, 1.3}, {98, 46, 0.9}};
  for (const auto& b : birds) {
    const double x = b[0], y = b[1], k = b[2] * 10;
    s.path(Path()
               .move(x - k, y - k * 0.4)
               .quad(x - k * 0.5, y - k * 0.9, x, y)
               .quad(x + k * 0.5, y - k * 0.9, x + k, y - k * 0.4),
           ink);
  }
  return s.str();
}

std::string strip_sparkle() {
  // Twinkling stars for the heart strip.
  Svg s(160, 60);
  const double stars[][3] = {{20, 30, 12}, {62, 14, 8}, {92, 40, 14}, {140, 22, 10}};
  for (const auto& st : stars) {
    const double x = st[0], y = st[1], r = st[2];
    s.path(Path()
               .move(x, y - r)
               .quad(x, y, x + r, y)
               .quad(x, y, x, y + r)
               .quad(x, y, x - r, y)
               .quad(x, y, x, y - r)
               .close(),
           Style::fill_of(c(0xffe066)).outlined(c(0xf0a020), 1.4));
  }
  return s.str();
}

}  // namespace

void add_scenery_fx(std::vector<ArtPiece>& out) {
  out.push_back({"fx/door_open", "a house's door swung open on a warm lit doorway", door_open});
  out.push_back({"fx/tree_leaves", "green leaves shaken loose around a tree's crown", tree_leaves});
  out.push_back({"fx/sun_smile", "the sun's smiling face: happy eyes, a wide smile, rosy cheeks", sun_smile});
  out.push_back({"fx/cloud_puff", "a soft white puff swelling over a cloud", cloud_puff});
  out.push_back({"fx/hill_birds", "three small birds taking off from a hill", hill_birds});
  out.push_back({"fx/sparkle", "four twinkling yellow stars", strip_sparkle});
}

}  // namespace artgen
