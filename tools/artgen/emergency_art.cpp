// Emergency vehicles for the siren lane: side views facing left (the far lane mirrors them), each with a
// matching lights picture that a template blinks over it while the siren sounds.
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/road_kit.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/vehicles.h"

namespace artgen {

namespace {

using namespace kit;

constexpr int kEmergencyHeight = 130;  // px: 1.3 units, wheels on the bottom edge
constexpr double kEmergencyScale = 1.8;

// A glow's centre, in the same coordinates as the vehicle's drawing, so moving a lamp there means
// moving its entry here as well.
struct Beacon {
  Pt at;
  Colour colour;
};

// One kind of emergency vehicle. The vehicle and its lights are framed by the same extent, which
// keeps the two pictures aligned. draw is a plain function pointer, so the lambdas in the table
// must not capture anything.
struct Emergency {
  const char* about;
  Extent extent;
  std::vector<Beacon> beacons;  // where the lights glow, local px
  void (*draw)(Svg&);
};

const Colour kLampBlue = c(0x4a8cff), kLampRed = c(0xff5050);

// A car-like body (sedan, SUV, small car) from its roof height and length.
void car_body(Svg& s, double len, double roof, double bonnet, Colour col) {
  // Heights are given as positive numbers and negated here, because y grows downwards and the
  // ground is 0. The corners run from the rear bottom over the roof to the front bottom, one
  // radius for each. With a length of 124 the roof spans about x 42 to 82.
  s.path(rounded_polygon({{2, -14},
                          {2, -bonnet - 4},
                          {len * 0.22, -bonnet - 6},
                          {len * 0.34, -roof},
                          {len * 0.66, -roof},
                          {len * 0.78, -bonnet - 4},
                          {len - 2, -bonnet},
                          {len, -14}},
                         {3, 5, 5, 8, 8, 5, 6, 3}),
         body(col));
}

void doctor_car(Svg& s) {
  // The beacon comes before the body, so the body is painted over its foot. Its glows in
  // emergency_kinds are offset from this point by (4, 3) and (12, 3), here (44, -63) and (52,
  // -63); the other drawings that call beacon follow the same offsets.
  beacon(s, 40, -66, kLampRed, kLampRed);
  s.path(rounded_polygon({{2, -16}, {2, -60}, {8, -62}, {74, -62}, {90, -40}, {110, -34}, {112, -16}},
                         {4, 6, 8, 10, 6, 6, 4}),
         body(kWhite));
  glass(s, 10, -56, 24, 16, 4);
  glass(s, 40, -56, 26, 16, 4);
  s.rect(2, -34, 110, 7, Style::fill_of(c(0xff8c2e)));
  // Two bars sharing the centre (23, -23) make the cross.
  s.rect(20, -30, 6, 14, Style::fill_of(kRed), 1);
  s.rect(16, -26, 14, 6, Style::fill_of(kRed), 1);
  lamp(s, 108, -24);
  wheels(s, {24, 90}, 14);
}

// The lamp and its pole are drawn first, behind the bike, and the rider after the bike's body so
// that he sits in front of it. The glow in the table uses the lamp's own centre, (18, -78).
void police_bike(Svg& s) {
  s.line(22, -40, 18, -76, Style::line(kDark, 2.4));
  s.circle(18, -78, 6, Style::fill_of(kLampRed));
  s.path(rounded_polygon({{14, -22}, {20, -42}, {54, -46}, {76, -34}, {70, -20}}, {4, 6, 8, 6, 4}),
         body(kWhite));
  s.path(rounded_polygon({{60, -46}, {74, -56}, {80, -48}, {72, -36}}, {3, 3, 3, 3}),
         Style::fill_of(pal::kGlass).outlined(pal::kGlassDark, 1.4));
  // The rider: blue uniform, white helmet.
  s.path(rounded_rect(36, -70, 16, 26, 6, 6, 3, 3), Style::fill_of(c(0x3f5fa0)));
  s.line(46, -62, 64, -50, Style::line(c(0x3f5fa0), 6));
  s.circle(46, -80, 10, Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 1.2));
  s.path(rounded_rect(35, -92, 22, 12, 10, 10, 2, 2), Style::fill_of(kWhite).outlined(kDark, 1.4));
  s.circle(51, -80, 1.6, Style::fill_of(pal::kInk));
  lamp(s, 76, -36);
  wheel(s, 20, -14, 14);
  wheel(s, 74, -14, 14);
}

void us_police_car(Svg& s) {
  // The red bar runs the full width and the blue one then covers its front half from x 60, so no
  // gap shows between them. Both come before the body, whose roof at -51 meets their lower edge.
  s.rect(34, -58, 52, 7, Style::fill_of(kLampRed), 3);
  s.rect(60, -58, 26, 7, Style::fill_of(kLampBlue), 3);
  car_body(s, 124, 51, 28, c(0x2b2f3a));
  s.rect(40, -36, 46, 20, Style::fill_of(kWhite), 3);
  glass(s, 44, -48, 18, 12, 3);
  glass(s, 66, -48, 18, 12, 3);
  s.path(star(63, -26, 6, 2.6, 5), Style::fill_of(pal::kGold));
  s.rect(116, -30, 10, 14, Style::fill_of(c(0x9aa3ad)), 2);
  lamp(s, 118, -24);
  wheels(s, {26, 98}, 12);
}

void police_van(Svg& s) {
  beacon(s, 60, -78, kLampRed, kLampRed);
  s.path(rounded_rect(0, -72, 118, 58, 8, 16, 6, 6), body(c(0x3d5fa8)));
  s.rect(2, -40, 114, 8, Style::fill_of(kWhite));
  // Each window is followed at once by its three mesh bars, so they lie over the glass. The second
  // window spans x 28 to 43 and has its bars at 31, 35.5 and 40.
  for (int k = 0; k < 4; ++k) {
    glass(s, 8 + k * 20, -64, 15, 18, 3);
    for (int g = 0; g < 3; ++g)
      s.line(11 + k * 20 + g * 4.5, -64, 11 + k * 20 + g * 4.5, -46, Style::line(kDark, 1.2));
  }
  glass(s, 92, -64, 22, 22, 5);
  lamp(s, 115, -24);
  wheels(s, {24, 94}, 13);
}

void police_suv(Svg& s) {
  beacon(s, 48, -74, kLampRed, kLampBlue);
  s.path(rounded_polygon({{2, -16}, {2, -64}, {8, -68}, {76, -68}, {90, -44}, {112, -40}, {114, -16}},
                         {4, 6, 6, 8, 6, 6, 4}),
         body(kWhite));
  // The navy lower half is laid over the white body and shares its bottom corners, so it has to
  // follow the body and precede the star and the wheels.
  s.path(rounded_polygon({{2, -16}, {2, -34}, {114, -32}, {114, -16}}, {3, 3, 3, 3}),
         Style::fill_of(pal::kNavy));
  glass(s, 10, -62, 30, 18, 4);
  glass(s, 46, -62, 28, 18, 4);
  s.path(star(60, -26, 5, 2.2, 5), Style::fill_of(pal::kGold));
  s.rect(112, -34, 8, 18, Style::fill_of(kDark), 2);
  lamp(s, 108, -28);
  wheels(s, {26, 92}, 15);
}

void rescue_truck(Svg& s) {
  s.path(rounded_rect(0, -66, 80, 54, 5, 5, 3, 3), body(c(0xff7a2e)));
  // Outlines only, so the box's orange shows through the three locker doors, which start at x 6,
  // 30 and 54.
  for (int k = 0; k < 3; ++k) s.rect(6 + k * 24, -58, 20, 24, Style::line(c(0xc0501e), 1.6), 3);
  s.rect(2, -30, 78, 6, Style::fill_of(kWhite), 3);
  s.line(10, -72, 70, -72, Style::line(c(0xc7ccd3), 4));
  // The cab is placed at 78 while the box ends at 80, so the two overlap slightly instead of
  // leaving a gap.
  truck_cab(s, 78, c(0xff7a2e), 60);
  beacon(s, 84, -68, kLampRed, c(0xffd54a));
  chassis(s, 0, 112);
  wheels(s, {22, 56, 96}, 12);
}

void mini_police_car(Svg& s) {
  beacon(s, 38, -62, kLampRed, kLampRed);
  s.path(rounded_polygon({{2, -14}, {2, -36}, {14, -54}, {66, -56}, {78, -36}, {92, -32}, {94, -14}},
                         {4, 12, 14, 12, 8, 8, 4}),
         body(kWhite));
  s.path(rounded_polygon({{2, -14}, {2, -28}, {94, -26}, {94, -14}}, {3, 3, 3, 3}),
         Style::fill_of(pal::kNavy));
  glass(s, 18, -50, 20, 14, 4);
  glass(s, 42, -50, 22, 14, 4);
  s.path(star(46, -20, 4.5, 2, 5), Style::fill_of(pal::kGold));
  lamp(s, 90, -24);
  wheels(s, {22, 74}, 12);
}

// Draws a shared vehicle at the origin and at scale 1, which makes its own coordinates the ones
// the table's extents and beacons use.
void vehicle(Svg& s, Vehicle v) {
  draw_vehicle(s, v, 0, 0, 1);
}

// Index = the template's place in the siren lane's list; the siren follows from it.
const std::vector<Emergency>& emergency_kinds() {
  // Static, because add_emergency hands out drawing functions that keep references to these
  // entries. The position also becomes the number in the picture's name, so a new kind belongs at
  // the end.
  static const std::vector<Emergency> k = {
      {"ambulance: white van, red cross and stripe, red beacon (siren \"pee-po\")",
       {0, 112, -70},
       {{{68, -65}, kLampRed}, {{60, -65}, kLampRed}},
       [](Svg& s) { vehicle(s, Vehicle::Ambulance); }},
      {"fire engine: red pump truck with ladder, red and yellow beacon (fire siren)",
       {0, 115, -68},
       {{{90, -61}, kLampRed}, {{98, -61}, c(0xffd54a)}},
       [](Svg& s) { vehicle(s, Vehicle::FireEngine); }},
      {"police car: white and black sedan, red and blue light bar (police siren)",
       {0, 112, -56},
       {{{50, -51}, kLampRed}, {{58, -51}, kLampBlue}},
       [](Svg& s) { vehicle(s, Vehicle::PoliceCar); }},
      {"doctor car: tall white estate, orange stripe, red cross, red beacon (siren \"pee-po\")",
       {0, 114, -68},
       {{{44, -63}, kLampRed}, {{52, -63}, kLampRed}},
       doctor_car},
      {"police motorbike: white bike, rider in a white helmet, red lamp on a pole (police siren)",
       {4, 82, -94},
       {{{18, -78}, kLampRed}},
       police_bike},
      {"American police car: long black sedan, white doors, gold star, red and blue bar (yelp siren)",
       {0, 128, -60},
       {{{44, -55}, kLampRed}, {{74, -55}, kLampBlue}},
       us_police_car},
      {"police van: blue minibus, white band, meshed windows, red beacon (police siren)",
       {0, 118, -80},
       {{{64, -75}, kLampRed}, {{72, -75}, kLampRed}},
       police_van},
      {"police 4x4: boxy white and navy SUV, red and blue beacon (police siren)",
       {0, 120, -76},
       {{{52, -71}, kLampRed}, {{60, -71}, kLampBlue}},
       police_suv},
      {"rescue truck: orange box truck with lockers and a roof ladder (truck horn and engine)",
       {0, 115, -74},
       {{{88, -65}, kLampRed}, {{96, -65}, c(0xffd54a)}},
       rescue_truck},
      {"mini police car: round little white and navy car, big red beacon (police siren)",
       {0, 96, -64},
       {{{42, -59}, kLampRed}, {{50, -59}, kLampRed}},
       mini_police_car},
  };
  return k;
}

void lights(Svg& s, const Emergency& e) {
  // Each lamp is three circles painted from large to small: a faint halo, a brighter and paler
  // ring, and a solid white core. A smaller circle drawn earlier would be dulled by the larger
  // ones.
  for (const Beacon& b : e.beacons) {
    s.circle(b.at.x, b.at.y, 14, Style::fill_of(b.colour).faded(0.35));
    s.circle(b.at.x, b.at.y, 8, Style::fill_of(b.colour.lighter(0.4)).faded(0.8));
    s.circle(b.at.x, b.at.y, 3.5, Style::fill_of(pal::kWhite));
  }
}

}  // namespace

int emergency_count() {
  return static_cast<int>(emergency_kinds().size());
}

// Adds two pictures per kind, for example kinkyu_07 and kinkyu_07_lights. Both use the same
// height, scale and extent, so the glows fall exactly on the lamps when one picture is laid over
// the other; change these for both or for neither.
void add_emergency(std::vector<ArtPiece>& out) {
  for (int i = 0; i < emergency_count(); ++i) {
    const Emergency& e = emergency_kinds()[i];
    const std::string name = "kinkyu/kinkyu_" + two_digits(i);
    out.push_back({name, e.about,
                   [&e] { return road_picture(kEmergencyHeight, kEmergencyScale, e.extent, true, e.draw); }});
    out.push_back(
        {name + "_lights", std::string("glowing beacons to blink over kinkyu_") + two_digits(i), [&e] {
           return road_picture(kEmergencyHeight, kEmergencyScale, e.extent, true,
                               [&e](Svg& s) { lights(s, e); });
         }});
  }
}

}  // namespace artgen
