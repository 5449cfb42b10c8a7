// Taxis (facing left, car-sized) and the hail sign shown on the screen when a pedestrian calls one.
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/road_kit.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/vehicles.h"

namespace artgen {

namespace {

using namespace kit;

// Passed to road_picture() for each taxi; the catalogue test expects this same height from every
// "taxi/taxi_" picture.
constexpr int kTaxiHeight = 100;  // px: 1 unit, wheels on the bottom edge
constexpr double kTaxiScale = 2.0;

// The sign is 10 high, so top must be the roof line minus 10 to stand on it: -66 for the cab's
// roof at -56, -74 for the van's at -64.
void roof_sign(Svg& s, double x, double top, Colour face, Colour edge) {
  s.path(rounded_rect(x, top, 22, 10, 5, 5, 1, 1), Style::fill_of(face).outlined(edge, 1.6));
}

// Heights are negative, growing upwards from the road. The body goes first, since the windows,
// lamp and wheels are painted over it.
void black_cab(Svg& s) {
  roof_sign(s, 44, -66, c(0xffc629), c(0xb8860b));
  s.path(rounded_polygon({{2, -14}, {2, -40}, {12, -56}, {80, -56}, {90, -36}, {108, -32}, {110, -14}},
                         {4, 10, 10, 12, 6, 6, 4}),
         body(c(0x2b2f3a)));
  glass(s, 18, -52, 20, 14, 3);
  glass(s, 44, -52, 20, 14, 3);
  glass(s, 68, -52, 14, 14, 3);
  s.rect(100, -32, 10, 14, Style::fill_of(c(0xc7ccd3)), 3);
  lamp(s, 106, -26);
  wheels(s, {24, 88}, 12);
}

void japan_taxi(Svg& s) {
  // The lamp on the roof is the shape of a little house; green body, white lower half.
  s.path(rounded_polygon({{46, -50}, {54, -62}, {62, -50}}, {2, 3, 2}),
         Style::fill_of(c(0xfff3a0)).outlined(c(0xd9a400), 1.6));
  s.path(rounded_polygon(
             {{2, -14}, {2, -30}, {26, -32}, {38, -48}, {72, -48}, {86, -32}, {108, -28}, {110, -14}},
             {3, 5, 5, 8, 8, 5, 6, 3}),
         body(c(0x2f9e5a)));
  // Shares the body's bottom edge at -14 and covers it up to about -26 at the back and -24 at the
  // front.
  s.path(rounded_polygon({{2, -14}, {2, -26}, {108, -24}, {110, -14}}, {3, 3, 3, 3}), Style::fill_of(kWhite));
  glass(s, 40, -45, 18, 12, 3);
  glass(s, 62, -45, 18, 12, 3);
  // Follows the white panel's slanted top one unit higher. At 2.4 wide it reaches 1.2 down, just
  // enough to cover the seam.
  s.line(2, -27, 108, -25, Style::line(c(0xffd23f), 2.4));
  lamp(s, 106, -22);
  wheels(s, {26, 86}, 11);
}

void van_taxi(Svg& s) {
  roof_sign(s, 40, -74, kWhite, c(0xe86a2c));
  s.path(rounded_polygon({{2, -14}, {2, -60}, {10, -64}, {76, -64}, {98, -36}, {110, -32}, {110, -14}},
                         {4, 6, 8, 12, 6, 6, 4}),
         body(c(0xff8c42)));
  glass(s, 10, -58, 26, 20, 4);
  glass(s, 42, -58, 30, 20, 4);
  s.rect(2, -32, 108, 5, Style::fill_of(kWhite));
  lamp(s, 106, -24);
  wheels(s, {24, 88}, 12);
}

struct Taxi {
  const char* about;
  Extent extent;
  void (*draw)(Svg&);
};

// The position in this list becomes the number in the picture's name, so new taxis belong at the
// end. Each extent leaves a little room around its drawing: the cab's sign with half its outline
// reaches -66.8, inside -68.
const std::vector<Taxi>& taxi_kinds() {
  static const std::vector<Taxi> k = {
      {"yellow taxi with a checker band and a roof sign",
       {0, 112, -54},
       [](Svg& s) { draw_vehicle(s, Vehicle::Taxi, 0, 0, 1); }},
      {"black cab: tall rounded black taxi, yellow roof sign", {0, 112, -68}, black_cab},
      {"green and white taxi with a little house-shaped roof lamp", {0, 112, -64}, japan_taxi},
      {"orange tall taxi van with a white roof sign", {0, 112, -76}, van_taxi},
  };
  return k;
}

std::string hail_sign() {
  // "TAXI" with a waving hand, on the screen while a taxi comes.
  Svg s(300, 150);
  panel(s, 4, 4, 292, 142, c(0xffffff), c(0xffc629), 26);
  caption(s, "TAXI", 180, 46, 48, c(0x3a3346), c(0xffc629));
  s.path(rounded_rect(34, 58, 40, 52, 16, 16, 14, 14),
         Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 2.4));
  // The fingers start 9.5 apart and are 8 wide. The outer two begin at 34 and the inner two at 26;
  // all end below the palm's top at 58, so no gap shows.
  for (int k = 0; k < 4; ++k)
    s.path(rounded_rect(36 + k * 9.5, 26 + (k == 0 || k == 3) * 8, 8, 38, 4, 4, 2, 2),
           Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 2));
  s.path(rounded_rect(70, 70, 10, 26, 5, 5, 5, 5), Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 2));
  // Three waving marks, each 4 further left and 16 lower than the last: the first runs from (20,
  // 40) to (20, 60), bending left towards x = 10.
  for (int k = 0; k < 3; ++k)
    s.path(Path().move(20 - k * 4, 40 + k * 16).quad(10 - k * 4, 50 + k * 16, 20 - k * 4, 60 + k * 16),
           Style::line(c(0xffb347), 3.6));
  return s.str();
}

}  // namespace

void add_taxis(std::vector<ArtPiece>& out) {
  for (size_t i = 0; i < taxi_kinds().size(); ++i) {
    const Taxi& t = taxi_kinds()[i];
    // The lambda runs after this loop has ended. Its reference stays valid because t names an
    // element of the static list, which must therefore not be changed once built.
    out.push_back({"taxi/taxi_" + two_digits(static_cast<int>(i)), t.about,
                   [&t] { return road_picture(kTaxiHeight, kTaxiScale, t.extent, true, t.draw); }});
  }
  out.push_back({"taxi/hail_sign", "hail sign: TAXI and a waving hand on a white plate with a yellow border",
                 hail_sign});
}

}  // namespace artgen
