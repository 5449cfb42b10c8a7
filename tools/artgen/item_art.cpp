// Surprise items, the machine group and the heart effect.
#include <cmath>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/vehicles.h"

namespace artgen {

namespace {

// The nut comes first because the cap, from y 22 to 40, has to hide its flat top edge at y 34. The
// face is drawn on the nut below the cap.
std::string acorn() {
  Svg s(64, 76);
  s.path(Path().move(32, 74).cubic(12, 70, 8, 50, 10, 34).line(54, 34).cubic(56, 50, 52, 70, 32, 74).close(),
         Style::fill_of(c(0xc98a4b)).outlined(c(0x8a5a2c), 2.4));
  s.ellipse(22, 48, 5, 9, Style::fill_of(c(0xffffff)).faded(0.45));
  s.path(rounded_rect(4, 22, 56, 18, 9, 9, 8, 8), Style::fill_of(c(0x8a5a34)).outlined(c(0x5e3a1e), 2.4));
  // Short slanted strokes, each leaning 4 px, give the cap its texture.
  for (double x : {14.0, 24.0, 34.0, 44.0, 52.0}) s.line(x - 4, 26, x, 36, Style::line(c(0x6b4426), 1.6));
  s.rect(29, 8, 6, 16, Style::fill_of(c(0x6b4426)), 3);
  s.circle(25, 56, 2.4, Style::fill_of(pal::kInk));
  s.circle(39, 56, 2.4, Style::fill_of(pal::kInk));
  s.path(Path().move(27, 63).quad(32, 67, 37, 63), Style::line(pal::kInk, 2));
  return s.str();
}

// Painted from the inside out: dome, visitor, then the hull. The hull's top edge at y 46 covers
// the base of the dome and the visitor's chin, which reaches down to 54, so he seems to sit
// inside.
std::string ufo() {
  Svg s(180, 116);
  s.path(Path().move(52, 56).cubic(52, 12, 128, 12, 128, 56).close(),
         Style::fill_of(c(0xbfe8ff)).outlined(c(0x5b7fa6), 3));
  // A little visitor under the dome.
  s.circle(90, 40, 14, Style::fill_of(c(0x9be15d)).outlined(c(0x5fa83a), 2));
  s.circle(84, 38, 3, Style::fill_of(pal::kInk));
  s.circle(96, 38, 3, Style::fill_of(pal::kInk));
  s.line(84, 26, 80, 16, Style::line(c(0x5fa83a), 2.4));
  s.line(96, 26, 100, 16, Style::line(c(0x5fa83a), 2.4));
  s.circle(80, 16, 3, Style::fill_of(c(0xffd23f)));
  s.circle(100, 16, 3, Style::fill_of(c(0xffd23f)));
  s.ellipse(60, 34, 6, 10, Style::fill_of(c(0xffffff)).faded(0.6));
  s.ellipse(90, 68, 84, 22, Style::fill_of(c(0x9aa3ad)).outlined(c(0x5b6270), 3));
  s.ellipse(90, 62, 70, 12, Style::fill_of(c(0xc9d0d8)));
  const Colour lights[5] = {c(0xff6f6f), c(0xffd23f), c(0x9be15d), c(0x5cc8f0), c(0xff8fb8)};
  // The five lamps are 28 px apart, from x 34 to 146, and so centred on the hull at x 90.
  for (int k = 0; k < 5; ++k)
    s.circle(34 + k * 28, 74, 6, Style::fill_of(lights[k]).outlined(pal::kWhite, 1.6));
  // The beam is translucent and starts at y 88, just above the hull's lowest point at 90, so the
  // two join without a gap.
  s.path(rounded_polygon({{70, 88}, {110, 88}, {124, 112}, {56, 112}}, {4, 4, 6, 6}),
         Style::fill_of(c(0xfff3a0)).faded(0.55));
  return s.str();
}

// The tail fin and the far wing go before the fuselage, which hides their roots; the near wing
// goes after the windows and partly covers three of them. That order alone gives the picture its
// depth.
std::string jet() {
  Svg s(280, 110);
  // A friendly airliner flying to the left.
  s.path(rounded_polygon({{200, 52}, {246, 8}, {266, 8}, {252, 56}}, {4, 6, 6, 4}),
         Style::fill_of(c(0x3f7fe0)));
  s.path(rounded_polygon({{110, 60}, {180, 98}, {202, 98}, {160, 58}}, {4, 6, 6, 4}),
         Style::fill_of(c(0xc9d0d8)).outlined(c(0x8d96a3), 2));
  s.path(Path()
             .move(20, 62)
             .cubic(24, 44, 50, 38, 80, 38)
             .line(250, 38)
             .cubic(268, 38, 272, 50, 262, 64)
             .line(250, 74)
             .line(60, 78)
             .cubic(32, 78, 16, 74, 20, 62)
             .close(),
         Style::fill_of(c(0xf7f8fa)).outlined(c(0x8d96a3), 2.4));
  // The blue belly follows the lower curve of the fuselage closely, so changing one outline means
  // changing the other.
  s.path(Path().move(24, 68).line(258, 66).line(252, 74).line(60, 78).cubic(36, 78, 24, 74, 24, 68).close(),
         Style::fill_of(c(0x3f7fe0)));
  s.path(Path().move(30, 52).cubic(36, 44, 46, 42, 56, 42).line(56, 54).line(32, 56).close(),
         Style::fill_of(c(0x3f5f86)));
  for (int k = 0; k < 8; ++k)
    s.circle(80 + k * 20, 52, 5, Style::fill_of(c(0xbfe8ff)).outlined(c(0x5b7fa6), 1.4));
  s.path(rounded_polygon({{120, 58}, {150, 30}, {168, 30}, {156, 58}}, {3, 5, 5, 3}),
         Style::fill_of(c(0xc9d0d8)).outlined(c(0x8d96a3), 2));
  s.rect(128, 76, 36, 12, Style::fill_of(c(0x9aa3ad)).outlined(c(0x6b7280), 1.6), 6);
  return s.str();
}

std::string jyukys() {
  // Heavy machines at work on a building site: a mound of earth, cones, five machines. The ground line is
  // 20 px above the bottom edge.
  Svg s(1000, 300);
  // Heights are written relative to g, the ground line, so the whole scene can be shifted through
  // this one value.
  const double g = 280;
  s.path(Path()
             .move(0, g + 8)
             .quad(250, g - 50, 520, g - 20)
             .quad(760, g + 10, 1000, g - 30)
             .line(1000, 300)
             .line(0, 300)
             .close(),
         Style::fill_of(c(0xd9b27a)));
  s.path(Path().move(420, g - 4).quad(500, g - 170, 580, g - 4).close(), Style::fill_of(c(0xa0704a)));
  s.circle(486, g - 100, 8, Style::fill_of(c(0x8a5a34)));
  s.circle(524, g - 70, 6, Style::fill_of(c(0x8a5a34)));
  // The crane truck stands behind the others: it is drawn before the strip of ground and 6 px
  // higher than the other machines, which come after the strip and stand 2 px below its top edge.
  draw_vehicle(s, Vehicle::CraneTruck, 420, g - 10, 1.05);
  s.rect(0, g - 6, 1000, 26, Style::fill_of(c(0xb08a56)));
  draw_vehicle(s, Vehicle::DumpTruck, 24, g - 4, 1.55);
  draw_vehicle(s, Vehicle::Bulldozer, 236, g - 4, 1.45);
  draw_vehicle(s, Vehicle::Excavator, 566, g - 4, 1.55);
  draw_vehicle(s, Vehicle::RoadRoller, 800, g - 4, 1.35);
  // Each cone is drawn around its centre x: an orange triangle 40 px tall, then a white band
  // across it, then a flat foot that covers its base. They come last, in front of the machines.
  for (double x : {218.0, 762.0, 975.0}) {
    s.path(rounded_polygon({{x - 14, g}, {x, g - 40}, {x + 14, g}}, {2, 4, 2}), Style::fill_of(c(0xff8c2e)));
    s.rect(x - 8, g - 24, 16, 6, Style::fill_of(c(0xffffff)));
    s.rect(x - 18, g - 4, 36, 6, Style::fill_of(c(0xff8c2e)), 2);
  }
  return s.str();
}

std::string heart_get() {
  Svg s(140, 140);
  s.circle(70, 70, 60, Style::fill_of(c(0xfff3a0)).faded(0.45));
  s.circle(70, 70, 46, Style::fill_of(c(0xffffff)).faded(0.5));
  // Eight rays, 45 degrees apart, run from radius 50 to 64 around the centre. The extra kPi / 8
  // turns them by 22.5 degrees, so none points straight up, down or sideways. At 64 plus half the
  // stroke they still fit inside the 140 px canvas.
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4 + kPi / 8;
    s.line(70 + std::cos(a) * 50, 70 + std::sin(a) * 50, 70 + std::cos(a) * 64, 70 + std::sin(a) * 64,
           Style::line(c(0xffd23f), 5));
  }
  s.path(heart(70, 74, 78), Style::fill_of(pal::kHeart).outlined(pal::kHeart.darker(0.35), 3.6));
  s.ellipse(55, 60, 10, 6, Style::fill_of(pal::kWhite).faded(0.75));
  // The sparkles sit near the four corners at slightly uneven places, so they do not look like a
  // frame.
  for (const Pt& p : {Pt{26, 30}, Pt{114, 26}, Pt{120, 108}, Pt{22, 112}})
    s.path(sparkle(p.x, p.y, 13), Style::fill_of(c(0xffe066)).outlined(c(0xe8b930), 1.2));
  return s.str();
}

}  // namespace

// The drawing functions are stored, not called, so adding the pieces draws nothing until draw is
// used.
void add_items(std::vector<ArtPiece>& out) {
  out.push_back({"items/acorn", "a smiling acorn", acorn});
  out.push_back({"items/ufo", "a flying saucer with coloured lights and a little green visitor", ufo});
  out.push_back({"items/jet", "a white and blue jet airliner flying to the left", jet});
  out.push_back({"machines/jyukys",
                 "building site: dump truck, bulldozer, excavator, road roller, crane truck, cones", jyukys});
  out.push_back({"fx/heart_get", "a sparkly heart in a glow, for a won heart", heart_get});
}

}  // namespace artgen
