// Special vehicles sent across the road by the vehicle buttons, all facing left (they drive left): big
// trailers, racing cars, special cars, and the emergency working vehicle.
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/road_kit.h"
#include "tools/artgen/shapes.h"

namespace artgen {

// Draws the special vehicles as SVG pictures. Each vehicle function paints its shapes back to
// front with the nose to the right, y growing downwards and the road surface at y = 0; the picture
// is then mirrored to face left. add_special pairs each vehicle with a name, a description and an
// extent (left, right and top edge) that must enclose what is drawn, and wraps the road_picture
// call in a lambda that runs only when the piece is drawn. crown_path is declared up here because
// golden_car uses it before its definition.
Path crown_path();

namespace {

using namespace kit;

// Big trailers: a tractor unit pulling a long trailer, 170 px tall pictures.
void trailer(Svg& s, int kind) {
  // kind picks both the load and the tractor colour and must be 0 to 2, since it also indexes this
  // array. The order matches trailer_about in add_special, so a change in one place needs the same
  // change in the other.
  const Colour tractor[3] = {kRed, c(0x3f7fe0), c(0x46b45a)};
  if (kind == 0) {
    s.path(rounded_rect(0, -74, 150, 54, 4, 4, 3, 3), body(c(0x4a8ce0)));
    s.path(star(75, -47, 18, 7.5, 5), Style::fill_of(pal::kGold));
    s.rect(6, -28, 138, 5, Style::fill_of(kWhite), 2);
  } else if (kind == 1) {
    s.rect(0, -76, 150, 56, Style::fill_of(c(0xe86a2c)).outlined(c(0x9a3f12), 2.4), 3);
    // Fourteen ribs at x = 10 to 140, kept 2 px inside the top and bottom edges. They go down
    // before the label so that the label and its heart cover them.
    for (int k = 1; k < 15; ++k) s.line(k * 10, -74, k * 10, -22, Style::line(c(0xc0501e), 2));
    s.rect(50, -60, 50, 22, Style::fill_of(c(0xfff3a0)), 4);
    s.path(heart(75, -49, 16), Style::fill_of(pal::kHeart));
  } else {
    s.path(rounded_rect(0, -70, 150, 46, 23, 23, 23, 23), body(c(0xd6dbe1)));
    s.rect(4, -52, 142, 7, Style::fill_of(c(0x46b45a)), 3);
    for (double x : {40.0, 110.0}) s.rect(x, -76, 16, 8, Style::fill_of(c(0x9aa3ad)), 2);
  }
  chassis(s, 0, 190);
  s.path(rounded_polygon({{154, -16}, {154, -66}, {178, -66}, {190, -46}, {192, -16}}, {3, 8, 8, 4, 3}),
         body(tractor[kind]));
  glass(s, 160, -60, 18, 16, 4);
  s.rect(150, -80, 6, 30, Style::fill_of(c(0x9aa3ad)), 2);  // exhaust stack
  lamp(s, 189, -22);
  wheels(s, {18, 40, 62, 166}, 10);
}

enum class Racer { Formula, WingFormula, Indy, Gt, Rally, Dragster, Kart, Prototype, Stock, Vintage };

struct RaceLook {
  const char* about;
  Racer kind;
  Colour body, trim;
  // Shown by the kinds that call number_roundel; Dragster and Kart do not, and their descriptions
  // name no number.
  int number;
};

// The pictures are mirrored to face left; the number is mirrored back so that it reads the right way.
void number_roundel(Svg& s, double x, double y, double r, int n) {
  // Maps a point px to 2 * x - px, so the disc stays in place while its contents flip: with x =
  // 88, 90 goes to 86 and 88 stays. Mirroring the whole picture then turns the digits back. The
  // matching pop is needed, or everything drawn afterwards would be flipped too.
  s.push(translate(2 * x, 0) + " " + scale(-1, 1));
  s.circle(x, y, r, Style::fill_of(kWhite).outlined(pal::kInk, 1.4));
  caption(s, std::to_string(n), x, y - r * 0.55, r * 1.1, pal::kInk, kWhite);
  s.pop();
}

void driver(Svg& s, double x, double y, Colour helmet) {
  s.circle(x, y, 8, Style::fill_of(helmet).outlined(helmet.darker(0.4), 1.4));
  s.rect(x - 1, y - 4, 9, 5, Style::fill_of(c(0x3a3346)), 2);
}

void racer(Svg& s, const RaceLook& r) {
  const Colour b = r.body, t = r.trim;
  // There is no default case, so a compiler that checks enum switches can point out a kind added
  // without shapes. A new kind also needs a look at racer_extent, whose default would accept it
  // silently.
  switch (r.kind) {
    case Racer::Formula:
    case Racer::WingFormula:
    case Racer::Indy: {
      // Height of the strut's top above the road. The strut is wing - 16 tall, so it ends at y =
      // -16 for either value: -50 + 34 or -40 + 24. The blade starts 6 higher, at -56 for the tall
      // wing, which stays inside the top of -58 in racer_extent.
      const double wing = r.kind == Racer::WingFormula ? 50 : 40;
      s.rect(4, -wing, 6, wing - 16, Style::fill_of(kDark), 2);
      s.rect(-2, -wing - 6, r.kind == Racer::WingFormula ? 30 : 22, 9, Style::fill_of(t), 3);
      s.path(rounded_polygon(
                 {{6, -16}, {10, -30}, {40, -32}, {54, -40}, {66, -40}, {74, -30}, {116, -22}, {118, -14}},
                 {3, 6, 6, 6, 6, 8, 6, 3}),
             body(b));
      if (r.kind == Racer::Indy) s.path(rounded_rect(36, -50, 16, 14, 6, 6, 1, 1), body(t));
      driver(s, 60, -42, t);
      s.rect(108, -18, 14, 6, Style::fill_of(t), 2);
      number_roundel(s, 88, -24, 7, r.number);
      wheels(s, {24, 98}, 13);
      break;
    }
    case Racer::Gt:
      s.rect(2, -38, 22, 5, Style::fill_of(t), 2);
      s.path(rounded_polygon(
                 {{2, -12}, {2, -30}, {30, -34}, {50, -46}, {76, -46}, {92, -30}, {120, -24}, {122, -12}},
                 {3, 6, 10, 12, 12, 8, 8, 3}),
             body(b));
      glass(s, 54, -43, 28, 11, 4);
      // The stripe comes before the roundel, here and in Rally and Stock, because the two overlap
      // and the number must stay readable.
      s.rect(4, -26, 116, 5, Style::fill_of(t), 2);
      number_roundel(s, 36, -22, 8, r.number);
      wheels(s, {24, 98}, 12);
      break;
    case Racer::Rally:
      s.path(rounded_polygon({{2, -14}, {2, -36}, {12, -52}, {72, -54}, {88, -34}, {110, -30}, {112, -14}},
                             {4, 8, 10, 10, 6, 6, 4}),
             body(b));
      s.rect(30, -58, 20, 5, Style::fill_of(kDark), 2);
      glass(s, 20, -48, 22, 13, 3);
      glass(s, 46, -48, 22, 13, 3);
      for (double x : {96.0, 106.0}) s.circle(x, -38, 4.5, Style::fill_of(pal::kLamp).outlined(kDark, 1.2));
      s.path(Path().move(2, -28).line(110, -24), Style::line(t, 6));
      number_roundel(s, 40, -24, 8, r.number);
      wheels(s, {24, 88}, 14);
      break;
    case Racer::Dragster:
      s.rect(2, -62, 6, 40, Style::fill_of(kDark), 2);
      s.rect(-4, -68, 30, 9, Style::fill_of(t), 3);
      s.path(rounded_polygon({{10, -18}, {14, -34}, {44, -36}, {58, -30}, {140, -18}, {142, -12}},
                             {3, 8, 8, 6, 4, 3}),
             body(b));
      driver(s, 46, -40, t);
      // Called once per wheel because the radii differ. Each centre is one radius above the road,
      // 20 for the rear and 8 for the front, so both tyres touch y = 0.
      wheel(s, 26, -20, 20);
      wheel(s, 130, -8, 8);
      break;
    case Racer::Kart:
      s.path(rounded_polygon({{8, -12}, {10, -22}, {70, -22}, {86, -14}, {86, -8}}, {3, 4, 6, 3, 3}),
             body(b));
      s.rect(10, -34, 16, 14, Style::fill_of(kDark), 4);  // engine
      s.path(rounded_rect(30, -46, 18, 24, 6, 6, 2, 2), Style::fill_of(t));
      driver(s, 42, -54, b.lighter(0.3));
      s.line(52, -40, 64, -30, Style::line(kDark, 3));
      wheels(s, {20, 74}, 9);
      break;
    case Racer::Prototype:
      // The fin comes first and its base at y = -30 lies inside the hull, so the body hides the
      // lower edge.
      s.path(Path().move(10, -30).line(24, -58).line(40, -58).line(40, -30).close(), Style::fill_of(t));
      s.path(rounded_polygon(
                 {{2, -12}, {2, -30}, {44, -34}, {60, -48}, {80, -48}, {96, -30}, {124, -20}, {124, -12}},
                 {3, 6, 10, 14, 12, 10, 6, 3}),
             body(b));
      glass(s, 62, -45, 20, 10, 4);
      number_roundel(s, 34, -22, 8, r.number);
      wheels(s, {24, 100}, 12);
      break;
    case Racer::Stock:
      s.path(rounded_polygon(
                 {{2, -14}, {2, -32}, {28, -34}, {40, -50}, {74, -50}, {88, -34}, {112, -30}, {114, -14}},
                 {3, 5, 5, 8, 8, 5, 6, 3}),
             body(b));
      glass(s, 44, -47, 26, 13, 3);
      s.rect(2, -28, 112, 6, Style::fill_of(t), 2);
      number_roundel(s, 60, -24, 10, r.number);
      wheels(s, {26, 90}, 13);
      break;
    case Racer::Vintage:
      s.path(Path()
                 .move(4, -24)
                 .cubic(4, -44, 30, -46, 60, -44)
                 .cubic(100, -42, 124, -34, 124, -24)
                 .cubic(124, -16, 100, -14, 60, -14)
                 .cubic(20, -14, 4, -14, 4, -24)
                 .close(),
             body(b));
      s.rect(108, -34, 8, 20, Style::fill_of(c(0xc7ccd3)), 2);  // grille
      driver(s, 54, -48, t);
      number_roundel(s, 84, -28, 8, r.number);
      wheels(s, {26, 96}, 14);
      break;
  }
}

// The position gives the picture name, and number is one higher: the first row is f1_00 and
// carries 1. add_special keeps references to these elements, which is why the table is static and
// returned by reference.
const std::vector<RaceLook>& racers() {
  static const std::vector<RaceLook> k = {
      {"red formula car, white wing, number 1", Racer::Formula, kRed, kWhite, 1},
      {"blue formula car with a tall yellow rear wing, number 2", Racer::WingFormula, c(0x3f7fe0),
       c(0xffd23f), 2},
      {"yellow Indy-style car with a high air box, number 3", Racer::Indy, c(0xffc629), c(0x2f4a8a), 3},
      {"green low GT coupe with a white stripe and a spoiler, number 4", Racer::Gt, c(0x2fb35a), kWhite, 4},
      {"white rally car with roof vent, spot lamps and a red stripe, number 5", Racer::Rally, kWhite, kRed,
       5},
      {"purple dragster: long nose, huge rear wheel, tall wing", Racer::Dragster, c(0x8e5cd9), c(0xffd23f),
       6},
      {"orange go-kart with a little driver", Racer::Kart, c(0xff8c2e), c(0x46b45a), 7},
      {"teal endurance prototype with a tail fin, number 8", Racer::Prototype, c(0x26a69a), c(0xffd23f), 8},
      {"black stock car with a pink stripe and a big number 9", Racer::Stock, c(0x3a3f4a), c(0xff6fa5), 9},
      {"silver cigar-shaped vintage racer, number 10", Racer::Vintage, c(0xc9d0d8), c(0xe84545), 10},
  };
  return k;
}

// Must cover what racer paints for the kind, with a small margin. For Dragster the wing starts at
// -4, the nose ends at 142 and the wing's top is at -68, hence -6, 144 and -72. The default suits
// the remaining kinds: the fin of Prototype reaches -58 and its nose 124.
Extent racer_extent(Racer k) {
  switch (k) {
    case Racer::Dragster:
      return {-6, 144, -72};
    case Racer::Kart:
      return {4, 90, -64};
    case Racer::Formula:
    case Racer::WingFormula:
    case Racer::Indy:
      return {-4, 124, -58};
    default:
      return {0, 126, -60};
  }
}

void limousine(Svg& s) {
  s.path(rounded_polygon(
             {{2, -14}, {2, -30}, {30, -32}, {40, -46}, {130, -46}, {144, -32}, {168, -28}, {170, -14}},
             {3, 5, 5, 8, 8, 5, 6, 3}),
         body(c(0xff8fb8)));
  for (int k = 0; k < 4; ++k) glass(s, 44 + k * 22, -43, 18, 11, 3);
  s.rect(2, -26, 168, 4, Style::fill_of(c(0xffd23f)), 2);
  s.path(heart(120, -18, 10), Style::fill_of(kWhite));
  lamp(s, 166, -22);
  wheels(s, {28, 146}, 12);
}

void rocket_car(Svg& s) {
  s.path(Path().move(0, -30).line(-14, -24).line(0, -18).close(), Style::fill_of(c(0xffb347)));
  s.path(Path().move(-2, -27).line(-8, -24).line(-2, -21).close(), Style::fill_of(c(0xfff3a0)));
  // The fin precedes the hull, so its base, which lies inside the hull's curve, is covered.
  s.path(Path().move(14, -30).line(6, -58).line(30, -34).close(), body(kRed));
  s.path(Path()
             .move(2, -14)
             .cubic(2, -40, 60, -44, 90, -36)
             .cubic(120, -28, 126, -20, 126, -16)
             .line(2, -14)
             .close(),
         body(kWhite));
  s.path(rounded_rect(54, -44, 26, 12, 10, 10, 2, 2),
         Style::fill_of(pal::kGlass).outlined(pal::kGlassDark, 1.4));
  s.path(star(36, -26, 7, 3, 5), Style::fill_of(kRed));
  wheels(s, {28, 100}, 11);
}

void golden_car(Svg& s) {
  // The crown's base at y = -52 is matched to the roof, which runs from -50 to -52, so a change to
  // the roofline has to move crown_path too. Its tallest point, -68, calls for the -70 in this
  // car's extent.
  s.path(crown_path(), Style::fill_of(c(0xffe066)).outlined(c(0xc99a1e), 1.6));
  s.path(rounded_polygon({{2, -14}, {2, -34}, {14, -50}, {80, -52}, {92, -34}, {112, -30}, {114, -14}},
                         {4, 12, 14, 12, 8, 8, 4}),
         body(pal::kGold));
  glass(s, 20, -46, 26, 13, 4);
  glass(s, 50, -46, 26, 13, 4);
  for (int k = 0; k < 3; ++k) s.path(sparkle(30 + k * 26, -24, 5), Style::fill_of(kWhite));
  lamp(s, 110, -22);
  wheels(s, {24, 90}, 13);
}

void kinkyu_work(Svg& s) {
  // A fire-rescue super truck: water cannon on the roof, ladder, rescue basket, big beacon bar.
  s.path(rounded_rect(0, -70, 116, 56, 5, 5, 3, 3), body(kRed));
  for (int k = 0; k < 4; ++k) s.rect(6 + k * 27, -62, 22, 26, Style::line(c(0xa83232), 1.8), 3);
  s.rect(2, -32, 114, 7, Style::fill_of(kWhite), 3);
  s.line(10, -80, 104, -80, Style::line(c(0xc7ccd3), 4));
  s.line(10, -74, 104, -74, Style::line(c(0xc7ccd3), 4));
  for (int k = 0; k < 10; ++k) s.line(14 + k * 10, -80, 14 + k * 10, -74, Style::line(c(0xc7ccd3), 2.4));
  // The highest part of the truck: its top at y = -96 is what the extent's -98 has to clear.
  s.path(rounded_rect(18, -96, 22, 14, 3, 3, 3, 3), Style::fill_of(c(0xffd23f)).outlined(c(0xd9a400), 1.6));
  s.circle(136, -78, 7, Style::fill_of(c(0xc7ccd3)).outlined(kDark, 1.6));
  s.line(136, -78, 156, -88, Style::line(c(0xc7ccd3), 6));
  // The cab starts at x = 114, 2 px inside the box that ends at 116, so no gap shows between them.
  s.path(rounded_polygon({{114, -14}, {114, -70}, {138, -70}, {154, -44}, {156, -14}}, {3, 8, 8, 4, 3}),
         body(kRed));
  glass(s, 120, -64, 20, 18, 4);
  beacon(s, 118, -76, c(0xff5050), c(0x4a8cff));
  lamp(s, 153, -22);
  chassis(s, 0, 156);
  wheels(s, {24, 56, 130}, 13);
}

}  // namespace

Path crown_path() {
  return Path()
      .move(40, -52)
      .line(42, -64)
      .line(50, -58)
      .line(56, -68)
      .line(62, -58)
      .line(70, -64)
      .line(72, -52)
      .close();
}

void add_special(std::vector<ArtPiece>& out) {
  const char* const trailer_about[3] = {
      "big trailer: red tractor pulling a long blue box trailer with a gold star",
      "big trailer: blue tractor pulling an orange ribbed container with a heart",
      "big trailer: green tractor pulling a silver tank trailer"};
  for (int i = 0; i < 3; ++i)
    out.push_back({"special/trailer_" + two_digits(i), trailer_about[i], [i] {
                     // The lambda runs after the loop, when its variable is gone, so i is captured
                     // by value.
                     return road_picture(170, 2.2, {0, 193, -82}, true, [i](Svg& s) { trailer(s, i); });
                   }});
  for (size_t i = 0; i < racers().size(); ++i) {
    // r refers to an element of the static table, so the reference captured below stays valid
    // after the loop.
    const RaceLook& r = racers()[i];
    out.push_back(
        {"special/f1_" + two_digits(static_cast<int>(i)), "racing car: " + std::string(r.about),
         [&r] { return road_picture(90, 2.0, racer_extent(r.kind), true, [&r](Svg& s) { racer(s, r); }); }});
  }
  out.push_back(
      {"special/special_car_00", "special car: long pink limousine with four windows and a heart", [] {
         return road_picture(90, 1.7, {0, 172, -48}, true, limousine);
       }});
  out.push_back({"special/special_car_01", "special car: white rocket car with a red fin and a flame", [] {
                   return road_picture(90, 2.0, {-16, 128, -60}, true, rocket_car);
                 }});
  out.push_back({"special/special_car_02", "special car: golden round car wearing a crown, sparkles", [] {
                   return road_picture(90, 2.0, {0, 116, -70}, true, golden_car);
                 }});
  out.push_back(
      {"special/kinkyu_work",
       "emergency working vehicle: red fire-rescue super truck, water cannon, ladder, basket, beacon", [] {
         return road_picture(170, 2.0, {0, 160, -98}, true, kinkyu_work);
       }});
}

}  // namespace artgen
