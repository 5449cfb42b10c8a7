/*
 * Draws vehicles from flat shapes in a shared local space: x runs from the rear near 0 to the nose
 * near 112, the ground is y = 0, and up is negative. draw_vehicle sets a transform that places
 * this space on the picture, then draw_local picks the shapes for the vehicle. Shapes are painted
 * in call order, so later ones cover earlier ones, and the order inside a case is part of the
 * drawing. The enum's order ties the switch, the name table and the callers' loop indices
 * together.
 */
#include "tools/artgen/vehicles.h"

#include <cmath>

#include "tools/artgen/road_kit.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

using namespace kit;

// Expects the caller to have pushed the placing transform, as the numbers here are local. The
// switch has no default: a new enumerator without a case draws nothing. MachineGroup calls back
// into this function, one level deep, for its two members.
void draw_local(Svg& s, Vehicle v) {
  switch (v) {
    case Vehicle::Bus:
      s.path(rounded_rect(0, -62, 112, 50, 10, 14, 6, 6), body(c(0x3fae6a)));
      s.rect(2, -30, 108, 8, Style::fill_of(kWhite));
      // Four side panes, 15 wide at a pitch of 20, start at 8, 28, 48 and 68. The last ends at 83,
      // which leaves a 7 px pillar before the larger front pane at 90.
      for (int k = 0; k < 4; ++k) glass(s, 8 + k * 20, -54, 15, 18, 4);
      glass(s, 90, -54, 18, 28, 5);
      s.rect(92, -32, 14, 18, Style::line(c(0x2f7a4c), 1.6), 2);
      lamp(s, 109, -18);
      wheels(s, {24, 88}, 12);
      break;
    case Vehicle::Taxi:
      s.rect(44, -52, 20, 9, Style::fill_of(c(0xffffff)).outlined(c(0xd9a400), 1.6), 3);
      s.path(rounded_polygon(
                 {{2, -14}, {2, -30}, {26, -32}, {38, -46}, {72, -46}, {86, -32}, {108, -28}, {110, -14}},
                 {3, 5, 5, 8, 8, 5, 6, 3}),
             body(c(0xffc629)));
      glass(s, 40, -43, 18, 11, 3);
      glass(s, 62, -43, 18, 11, 3);
      // The chequered band: ten 5 px squares at a pitch of 10 from x = 8 to 103. Even k is white
      // and odd k is dark, with the yellow body showing between them.
      for (int k = 0; k < 10; ++k) s.rect(8 + k * 10, -27, 5, 5, Style::fill_of(k % 2 ? kDark : kWhite));
      lamp(s, 106, -22);
      wheels(s, {26, 86}, 11);
      break;
    case Vehicle::FireEngine:
      // The body ends at 80, past the 78 handed to truck_cab, and the cab is painted afterwards.
      // The other trucks overlap in the same way, which keeps a gap from opening behind the cab.
      s.path(rounded_rect(0, -50, 80, 38, 4, 4, 3, 3), body(kRed));
      truck_cab(s, 78, kRed, 56);
      s.line(4, -60, 80, -60, Style::line(c(0xc7ccd3), 4));
      s.line(4, -54, 80, -54, Style::line(c(0xc7ccd3), 4));
      // Rungs run between the two rails at -60 and -54, so their end points must move with the
      // rails. They stand at x = 8, 18 and so on up to 78, inside the rails' span of 4 to 80.
      for (int k = 0; k < 8; ++k) s.line(8 + k * 10, -60, 8 + k * 10, -54, Style::line(c(0xc7ccd3), 2.4));
      s.rect(4, -36, 72, 6, Style::fill_of(kWhite), 3);
      for (int k = 0; k < 3; ++k) s.rect(8 + k * 24, -28, 18, 12, Style::line(c(0xa83232), 1.6), 2);
      beacon(s, 86, -64, c(0xff5050), c(0xffd54a));
      chassis(s, 0, 112);
      wheels(s, {22, 58, 96}, 11);
      break;
    case Vehicle::Ambulance:
      s.path(rounded_polygon({{2, -12}, {2, -62}, {74, -62}, {96, -40}, {110, -36}, {110, -12}},
                             {4, 6, 10, 8, 6, 4}),
             body(kWhite));
      glass(s, 76, -55, 16, 15, 4);
      s.rect(2, -32, 108, 6, Style::fill_of(kRed));
      // The two bars of the cross share the centre (34, -43): 30 + 8 / 2 and 23 + 22 / 2 both give
      // 34, -54 + 22 / 2 and -47 + 8 / 2 both give -43. Move both together. The upright ends at
      // -32, exactly where the stripe starts.
      s.rect(30, -54, 8, 22, Style::fill_of(kRed), 2);
      s.rect(23, -47, 22, 8, Style::fill_of(kRed), 2);
      beacon(s, 60, -68, c(0xff5050), c(0xff5050));
      lamp(s, 107, -22);
      wheels(s, {24, 88}, 12);
      break;
    case Vehicle::PoliceCar:
      // Painted before the body, so whatever part of it reaches below the roof line at -48 is
      // covered.
      beacon(s, 46, -54, c(0xff5050), c(0x4a8cff));
      s.path(rounded_polygon(
                 {{2, -14}, {2, -30}, {26, -32}, {38, -48}, {72, -48}, {86, -32}, {108, -28}, {110, -14}},
                 {3, 5, 5, 8, 8, 5, 6, 3}),
             body(kWhite));
      // The dark lower part repeats the body's bottom corners at (2, -14) and (110, -14), so
      // changing the outline above means changing these points too.
      s.path(rounded_polygon({{2, -14}, {2, -26}, {108, -24}, {110, -14}}, {3, 3, 3, 3}),
             Style::fill_of(c(0x2f3a5a)));
      glass(s, 40, -45, 18, 12, 3);
      glass(s, 62, -45, 18, 12, 3);
      s.path(star(52, -20, 5, 2.2, 5), Style::fill_of(pal::kGold));
      lamp(s, 106, -22);
      wheels(s, {26, 86}, 11);
      break;
    case Vehicle::Excavator:
      tracks(s, 4, 78, 18);
      s.path(rounded_rect(8, -46, 66, 26, 6, 6, 3, 3), body(kYellow));
      s.path(rounded_rect(40, -70, 32, 26, 8, 8, 2, 2), body(kYellow));
      glass(s, 48, -65, 18, 16, 4);
      s.rect(2, -44, 14, 20, Style::fill_of(kDark), 3);
      s.polyline({{70, -50}, {96, -78}, {112, -44}}, Style::line(kYellow.darker(0.45), 12));
      s.polyline({{70, -50}, {96, -78}, {112, -44}}, Style::line(kYellow, 8));
      s.path(rounded_polygon({{104, -46}, {122, -46}, {118, -28}, {106, -30}}, {2, 3, 4, 2}), body(kDark));
      break;
    case Vehicle::CraneTruck:
      // The boom goes first so that its foot at (40, -46) disappears behind the housing, which
      // covers x 28 to 58 and y -52 to -32. Widths 10 and 6 again give a 2 px rim.
      s.line(40, -46, 104, -84, Style::line(c(0xe08a1e), 10));
      s.line(40, -46, 104, -84, Style::line(c(0xffa63d), 6));
      s.line(104, -84, 104, -60, Style::line(kDark, 1.6));
      s.path(Path().move(100, -60).quad(100, -52, 104, -52).quad(109, -52, 108, -58),
             Style::line(kDark, 2.4));
      s.path(rounded_rect(28, -52, 30, 20, 6, 6, 2, 2), body(c(0xffa63d)));
      s.path(rounded_rect(0, -34, 80, 18, 4, 4, 2, 2), body(c(0xffa63d)));
      truck_cab(s, 78, c(0xffa63d));
      chassis(s, 0, 112);
      wheels(s, {18, 44, 96}, 11);
      break;
    case Vehicle::DumpTruck:
      s.path(rounded_polygon({{0, -58}, {74, -58}, {70, -26}, {6, -26}}, {4, 4, 4, 4}), body(c(0xff8c2e)));
      // The load starts and ends at y = -58, the rim of the bed, and its two curves meet at (40,
      // -66) to make a double heap. It stays inside the rim's span of 0 to 74.
      s.path(Path().move(4, -58).quad(24, -76, 40, -66).quad(56, -78, 72, -58).close(),
             Style::fill_of(c(0xa0704a)));
      truck_cab(s, 76, kYellow);
      chassis(s, 0, 112);
      wheels(s, {20, 50, 96}, 12);
      break;
    case Vehicle::Bulldozer:
      tracks(s, 4, 78, 20);
      s.path(rounded_rect(10, -46, 62, 26, 6, 6, 2, 2), body(kYellow));
      s.path(rounded_rect(18, -72, 30, 28, 6, 6, 2, 2), body(kYellow));
      glass(s, 24, -67, 18, 16, 4);
      s.rect(58, -58, 6, 14, Style::fill_of(kDark), 2);
      s.line(72, -34, 90, -34, Style::line(kDark, 6));
      // The blade is one closed crescent: down the rear curve, 8 px across the foot, and back up
      // the front curve. Top and foot are both 8 wide (90 to 98, 94 to 102), which keeps the
      // thickness even.
      s.path(Path().move(90, -56).quad(104, -36, 94, -4).line(102, -4).quad(112, -34, 98, -56).close(),
             body(kYellow.darker(0.1)));
      break;
    case Vehicle::Tractor:
      s.path(rounded_rect(50, -44, 56, 22, 6, 10, 4, 4), body(c(0x46b45a)));
      s.path(rounded_rect(14, -76, 40, 52, 8, 8, 2, 2), body(c(0x46b45a)));
      glass(s, 20, -70, 28, 22, 5);
      s.rect(88, -60, 6, 18, Style::fill_of(kDark), 2);
      // Wheels of different sizes need separate calls. Each centre is its radius above the ground,
      // 26 at -26 and 14 at -14, so both tyres touch y = 0.
      wheel(s, 30, -26, 26, c(0xffc629));
      wheel(s, 94, -14, 14, c(0xffc629));
      break;
    case Vehicle::GarbageTruck:
      s.path(rounded_rect(0, -62, 78, 48, 16, 6, 3, 3), body(c(0x3f9f6a)));
      s.rect(6, -40, 68, 8, Style::fill_of(kWhite), 3);
      s.circle(22, -50, 6, Style::fill_of(c(0xbfe8c8)));
      truck_cab(s, 78, kWhite);
      chassis(s, 0, 112);
      wheels(s, {20, 56, 96}, 11);
      break;
    case Vehicle::MixerTruck:
      // The drum and its stripes are painted before the cab, chassis and wheels, which cover the
      // parts of the drum that reach forward or down into them.
      s.path(rounded_polygon({{4, -34}, {12, -66}, {56, -72}, {78, -50}, {74, -28}}, {10, 16, 20, 12, 6}),
             body(c(0xff8c2e)));
      s.line(22, -66, 34, -32, Style::line(kWhite, 5));
      s.line(44, -70, 56, -32, Style::line(kWhite, 5));
      s.line(64, -62, 70, -36, Style::line(kWhite, 5));
      truck_cab(s, 78, kWhite);
      chassis(s, 0, 112);
      wheels(s, {20, 50, 96}, 11);
      break;
    case Vehicle::RoadRoller:
      s.path(rounded_rect(14, -52, 58, 30, 6, 6, 2, 2), body(kYellow));
      s.path(rounded_rect(20, -78, 32, 28, 6, 6, 2, 2), Style::fill_of(kDark));
      s.rect(16, -80, 40, 6, Style::fill_of(kYellow), 3);
      glass(s, 24, -72, 24, 16, 4);
      s.rect(70, -46, 20, 8, Style::fill_of(kDark), 3);
      // The front drum stands in for a front wheel and follows the same rule: radius 24 with its
      // centre at -24 rests on the ground. The small circle shares that centre.
      s.circle(94, -24, 24, Style::fill_of(c(0x8d96a3)).outlined(c(0x4a4f5c), 2.4));
      s.circle(94, -24, 8, Style::fill_of(kYellow));
      wheel(s, 26, -16, 16, kYellow);
      break;
    case Vehicle::Forklift:
      s.rect(92, -82, 6, 80, Style::fill_of(kDark), 2);
      s.rect(98, -14, 22, 5, Style::fill_of(kDark), 2);
      // The crate's bottom is at -40 + 26 = -14, the top of the fork below it. To lift the load,
      // move the fork, the crate and the line across it by the same amount.
      s.rect(100, -40, 20, 26, Style::fill_of(c(0xc99a5e)).outlined(c(0x8a6a3c), 2), 2);
      s.line(100, -27, 120, -27, Style::line(c(0x8a6a3c), 1.6));
      s.path(rounded_rect(10, -40, 82, 26, 8, 4, 2, 2), body(c(0xff8c2e)));
      s.polyline({{30, -40}, {34, -74}, {80, -74}, {84, -40}}, Style::line(kDark, 4));
      s.circle(46, -52, 8, Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 1.2));
      wheels(s, {28, 78}, 13);
      break;
    case Vehicle::TowTruck:
      s.path(rounded_rect(0, -34, 78, 18, 4, 4, 2, 2), body(c(0x4a8ce0)));
      // The boom leans back past the rear, and the hook reaches x = -10. Users that fit the
      // picture tightly must leave room left of 0.
      s.line(12, -34, 0, -64, Style::line(kDark, 5));
      s.line(0, -64, -6, -44, Style::line(kDark, 1.6));
      s.path(Path().move(-10, -44).quad(-10, -36, -6, -36).quad(-1, -36, -2, -42), Style::line(kDark, 2.4));
      truck_cab(s, 76, c(0x4a8ce0));
      beacon(s, 84, -60, c(0xffd54a), c(0xff9a2e));
      chassis(s, 0, 112);
      wheels(s, {20, 96}, 12);
      break;
    case Vehicle::BigTrailer:
      s.path(rounded_rect(0, -66, 84, 46, 4, 4, 3, 3), body(c(0x4a8ce0)));
      s.path(star(42, -43, 12, 5, 5), Style::fill_of(pal::kGold));
      // This cab is drawn by hand, not by truck_cab, because it starts at 86 behind a 2 px gap
      // from the trailer and reaches x = 120. The chassis is lengthened to 120 to match.
      s.path(rounded_polygon({{86, -16}, {86, -62}, {106, -62}, {118, -44}, {120, -16}}, {3, 8, 8, 4, 3}),
             body(kRed));
      glass(s, 92, -56, 16, 14, 4);
      lamp(s, 117, -22);
      chassis(s, 0, 120);
      wheels(s, {14, 38, 100}, 10);
      break;
    case Vehicle::RacingCar:
      s.rect(2, -40, 8, 22, Style::fill_of(kDark), 2);
      s.rect(-2, -44, 22, 8, Style::fill_of(kRed), 3);
      s.path(rounded_polygon(
                 {{6, -16}, {10, -30}, {40, -32}, {54, -40}, {66, -40}, {74, -30}, {116, -22}, {118, -14}},
                 {3, 6, 6, 6, 6, 8, 6, 3}),
             body(kRed));
      // The helmet is painted over the body and centred at -42, just above the body's top edge at
      // -40, so about half of it shows above the car.
      s.circle(60, -42, 8, Style::fill_of(c(0xffd23f)).outlined(c(0xd9a400), 1.4));
      s.rect(34, -26, 24, 6, Style::fill_of(kWhite), 3);
      s.rect(108, -18, 14, 6, Style::fill_of(kDark), 2);
      wheels(s, {24, 98}, 13);
      break;
    case Vehicle::WheelLoader:
      s.path(rounded_rect(4, -44, 60, 24, 6, 6, 3, 3), body(kYellow));
      s.path(rounded_rect(20, -74, 32, 32, 6, 6, 2, 2), body(kYellow));
      glass(s, 26, -68, 20, 18, 4);
      s.polyline({{60, -36}, {88, -44}, {98, -30}}, Style::line(kYellow.darker(0.45), 10));
      s.polyline({{60, -36}, {88, -44}, {98, -30}}, Style::line(kYellow, 6));
      s.path(rounded_polygon({{92, -52}, {118, -44}, {116, -14}, {94, -18}}, {3, 4, 4, 3}), body(kDark));
      wheel(s, 22, -18, 18);
      wheel(s, 74, -18, 18);
      break;
    case Vehicle::TankerTruck:
      // A corner radius of 18 is half the height of 36, so both ends become half circles. A change
      // of height needs the radii changed with it.
      s.path(rounded_rect(2, -60, 76, 36, 18, 18, 18, 18), body(c(0xd6dbe1)));
      s.rect(6, -46, 68, 6, Style::fill_of(kRed), 3);
      s.rect(30, -66, 14, 8, Style::fill_of(c(0x9aa3ad)), 2);
      truck_cab(s, 78, kRed);
      chassis(s, 0, 112);
      wheels(s, {18, 48, 96}, 11);
      break;
    case Vehicle::DeliveryVan:
      // The same outline as the ice-cream van below; only the colour and what is painted on the
      // side differ.
      s.path(rounded_polygon({{2, -12}, {2, -64}, {76, -64}, {98, -40}, {110, -36}, {110, -12}},
                             {4, 6, 10, 8, 6, 4}),
             body(c(0xa0704a)));
      s.rect(10, -56, 56, 32, Style::fill_of(c(0xf3e2b8)), 4);
      s.path(rounded_rect(26, -50, 24, 20, 2, 2, 2, 2),
             Style::fill_of(c(0xc99a5e)).outlined(c(0x8a6a3c), 1.6));
      s.line(38, -50, 38, -30, Style::line(c(0x8a6a3c), 1.6));
      glass(s, 78, -57, 16, 16, 4);
      lamp(s, 107, -22);
      wheels(s, {24, 88}, 12);
      break;
    case Vehicle::IceCreamVan:
      s.path(Path().move(40, -66).line(48, -88).line(56, -66).close(), Style::fill_of(c(0xe8b04a)));
      s.circle(48, -90, 9, Style::fill_of(c(0xffb3cf)));
      s.path(rounded_polygon({{2, -12}, {2, -64}, {76, -64}, {98, -40}, {110, -36}, {110, -12}},
                             {4, 6, 10, 8, 6, 4}),
             body(c(0xff9ebb)));
      glass(s, 10, -56, 46, 18, 4);
      // The scalloped trim is three curves, each 16 wide. Ends lie at -36 and control points at
      // -30, so each curve sags halfway to its control point, to -33.
      s.path(Path().move(8, -36).quad(16, -30, 24, -36).quad(32, -30, 40, -36).quad(48, -30, 56, -36),
             Style::line(kWhite, 3));
      glass(s, 78, -57, 16, 16, 4);
      lamp(s, 107, -22);
      wheels(s, {24, 88}, 12);
      break;
    case Vehicle::StreetSweeper:
      s.path(rounded_rect(6, -58, 70, 44, 12, 6, 3, 3), body(c(0x5cc8f0)));
      s.path(rounded_polygon({{74, -14}, {74, -60}, {94, -60}, {104, -40}, {106, -14}}, {3, 6, 8, 4, 3}),
             body(kWhite));
      glass(s, 80, -54, 14, 14, 4);
      s.circle(96, -8, 9, Style::fill_of(c(0xffd23f)).outlined(c(0xd9a400), 1.6));
      // Six bristles, 60 degrees apart, run from the centre to 13 px, so 4 px of each shows beyond
      // the radius 9 disc. For k = 0 the tip is at (109, -8).
      for (int k = 0; k < 6; ++k) {
        const double a = k * 3.14159265 / 3;
        s.line(96, -8, 96 + std::cos(a) * 13, -8 + std::sin(a) * 13, Style::line(c(0xd9a400), 1.6));
      }
      beacon(s, 20, -64, c(0xffd54a), c(0xff9a2e));
      wheels(s, {26, 66}, 11);
      break;
    case Vehicle::MachineGroup:
      // Both machines are shrunk about the ground line, so they still stand on y = 0. The
      // excavator's bucket at x = 122 lands at -6 + 122 * 0.62 = 69.6, while the bulldozer starts
      // from 54: the two overlap, and the bulldozer, painted second, is in front.
      s.push(translate(-6, 0) + " " + scale(0.62, 0.62));
      draw_local(s, Vehicle::Excavator);
      s.pop();
      s.push(translate(54, 0) + " " + scale(0.62, 0.62));
      draw_local(s, Vehicle::Bulldozer);
      s.pop();
      break;
  }
}

}  // namespace

// A point is scaled first and moved second, so x and ground are in the caller's pixels whatever s
// is. With x = 22, ground = 87 and s = 0.72, the bus roof at -62 comes out at 87 - 44.64 = 42.36.
// The pop must match the push, or later shapes would inherit the transform.
void draw_vehicle(Svg& svg, Vehicle v, double x, double ground, double s) {
  svg.push(translate(x, ground) + " " + scale(s, s));
  draw_local(svg, v);
  svg.pop();
}

const char* vehicle_name(Vehicle v) {
  // Indexed by the enum's value, so the order must be exactly that of Vehicle. A surplus name
  // fails to compile, but a missing one leaves a null pointer at the end. v must be one of the
  // enumerators, as the index is not checked.
  static const char* const kNames[kVehicleCount] = {"bus",
                                                    "taxi",
                                                    "fire engine",
                                                    "ambulance",
                                                    "police car",
                                                    "excavator",
                                                    "crane truck",
                                                    "dump truck",
                                                    "bulldozer",
                                                    "tractor",
                                                    "garbage truck",
                                                    "mixer truck",
                                                    "road roller",
                                                    "forklift",
                                                    "tow truck",
                                                    "big trailer",
                                                    "racing car",
                                                    "wheel loader",
                                                    "tanker truck",
                                                    "delivery van",
                                                    "ice-cream van",
                                                    "street sweeper",
                                                    "group of digging machines"};
  return kNames[static_cast<int>(v)];
}

}  // namespace artgen
