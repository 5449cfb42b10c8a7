// Work vehicles for the work lane: side views facing right (the work lane only drives right and never
// mirrors them), one kind per entry of the lane's sound table.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/road_kit.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/vehicles.h"

namespace artgen {

namespace {

using namespace kit;

constexpr int kWorkHeight = 150;  // px: 1.5 units, wheels on the bottom edge
constexpr double kWorkScale = 1.7;

// One row of the table. about becomes the picture's description, and extent holds the left, right
// and top of the drawing in local units, top being negative. draw is a plain function pointer, so
// it can carry no captured values; whatever varies must be fixed inside the function.
struct Work {
  const char* about;
  Extent extent;
  void (*draw)(Svg&);
};

const Colour kOrange = c(0xff8c2e), kGreen = c(0x46b45a), kBlue = c(0x4a8ce0), kBrown = c(0xa0704a),
             kSteelC = c(0x9aa3ad);

// The common truck: cab at the front, chassis and three wheels; the caller draws the body behind the cab.
void truck(Svg& s, Colour cab, double cab_h = 52, bool three = true) {
  // Wheels come last so they lie over the chassis. With three set to false the middle axle goes
  // and the rear one moves from 20 to 22.
  truck_cab(s, 78, cab, cab_h);
  chassis(s, 0, 112);
  if (three)
    wheels(s, {20, 50, 96}, 11);
  else
    wheels(s, {22, 96}, 11);
}

// Draws the joints as one line in a darker shade, 4 px wider, then again in col, which leaves a 2
// px rim on each side. The dark line must come first, or it would hide the coloured one.
void arm(Svg& s, std::vector<Pt> pts, Colour col, double w) {
  s.polyline(pts, Style::line(col.darker(0.45), w + 4));
  s.polyline(pts, Style::line(col, w));
}

void flatbed(Svg& s) {
  s.rect(0, -26, 78, 8, Style::fill_of(kBrown.darker(0.2)), 2);
  // Pipe ends in rows of 3, 3 and 2. The 14 px row step equals a pipe's diameter, so the rows
  // touch. The top row is shifted by 9, half the pitch of 18, and its centres at 23 and 41 sit
  // midway between those below.
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3 - (k == 2); ++j)
      s.circle(14 + j * 18 + (k == 2) * 9, -34 - k * 14, 7,
               Style::fill_of(c(0x9ad0f0)).outlined(c(0x4a7fa6), 2));
  truck(s, kBlue);
}

void cherry_picker(Svg& s) {
  s.path(rounded_rect(0, -34, 80, 18, 4, 4, 2, 2), body(kWhite));
  s.rect(12, -44, 18, 12, Style::fill_of(kDark), 3);
  // The arm starts on top of the dark base at y = -44 and ends at (72, -92), on the bottom edge of
  // the basket. The basket is painted afterwards and covers the upper half of the arm's end.
  arm(s, {{20, -44}, {46, -86}, {72, -92}}, kYellow, 7);
  s.path(rounded_rect(64, -112, 26, 20, 3, 3, 4, 4), body(kOrange));
  s.circle(77, -118, 7, Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 1.2));
  s.path(rounded_rect(69, -128, 16, 8, 7, 7, 1, 1), Style::fill_of(kYellow));
  truck(s, kWhite, 52, false);
}

void mini_excavator(Svg& s) {
  tracks(s, 10, 58, 16);
  s.path(rounded_rect(12, -40, 50, 24, 10, 10, 3, 3), body(kOrange));
  s.path(rounded_rect(14, -66, 28, 28, 6, 10, 2, 2), body(kOrange));
  glass(s, 20, -61, 16, 16, 4);
  // The arm comes after the body so its first joint lies on top, and before the bucket, which
  // hides its tip at (92, -36).
  arm(s, {{56, -38}, {76, -62}, {92, -36}}, kOrange, 6);
  s.path(rounded_polygon({{86, -38}, {100, -40}, {98, -22}, {88, -24}}, {2, 3, 3, 2}), body(kDark));
  s.rect(4, -22, 10, 8, Style::fill_of(kDark), 2);
}

void small_dump(Svg& s) {
  s.path(rounded_polygon({{2, -24}, {4, -50}, {66, -56}, {70, -24}}, {3, 4, 4, 3}), body(c(0x5cc8f0)));
  // The load follows the sloping rim of the bed, which rises from -50 at the rear to -56 at the
  // front; hence it starts at -50 and ends at -55.
  s.path(Path().move(6, -50).quad(22, -66, 36, -58).quad(50, -68, 64, -55).close(),
         Style::fill_of(c(0x8a8a8a)));
  // This truck is shorter than the common one, ending at 102 where truck would reach 112, so it
  // draws its own cab, chassis and wheels.
  s.path(rounded_polygon({{70, -14}, {70, -58}, {88, -58}, {100, -38}, {102, -14}}, {3, 10, 8, 4, 3}),
         body(kWhite));
  glass(s, 75, -53, 14, 14, 4);
  lamp(s, 99, -22);
  chassis(s, 0, 102);
  wheels(s, {20, 88}, 11);
}

// Only the x positions depend on len; the height is fixed. For len = 60 the highest corner is at x
// = 42, the front at 60, and the stripes start at 15, 30 and 45, each leaning 10 px forward.
void mixer_body(Svg& s, double len, Colour drum) {
  s.path(rounded_polygon({{4, -32}, {10, -62}, {len * 0.7, -66}, {len, -48}, {len - 4, -28}},
                         {8, 14, 18, 10, 5}),
         body(drum));
  for (double u : {0.25, 0.5, 0.75}) s.line(len * u, -64, len * u + 10, -30, Style::line(kWhite, 4));
}

void mini_mixer(Svg& s) {
  // Moves the 60 px drum forward so its front ends at 14 + 60 = 74, just behind the cab at 78. The
  // pop has to come before truck, or the cab and wheels would move too.
  s.push(translate(14, 0));
  mixer_body(s, 60, c(0xffd23f));
  s.pop();
  truck(s, c(0x46b45a), 52, false);
}

void pump_truck(Svg& s) {
  s.path(rounded_rect(0, -36, 80, 20, 4, 4, 2, 2), body(kWhite));
  s.circle(20, -44, 10, Style::fill_of(kRed));
  // The boom folds back and forth over its four points, starting at the centre of the red circle.
  // The hose below hangs from the last point, (70, -88), so the two must be changed together.
  arm(s, {{20, -44}, {86, -66}, {8, -76}, {70, -88}}, kRed, 6);
  s.line(70, -88, 74, -64, Style::line(kDark, 3));
  truck(s, kRed);
}

void light_truck(Svg& s) {
  s.rect(0, -40, 70, 22, Style::line(kWhite.darker(0.3), 3), 2);
  s.rect(0, -26, 70, 8, Style::fill_of(kWhite), 2);
  // Crates stand on the bed, as -40 + 14 = -26 is its top edge. Each is darker than the last:
  // subtracting 0x101000 takes 16 from red and from green, giving ffb347, efa347 and df9347.
  // Neither channel runs out within three steps, so nothing is borrowed from its neighbour.
  for (int k = 0; k < 3; ++k)
    s.path(rounded_rect(6 + k * 20, -40, 16, 14, 2, 2, 2, 2),
           Style::fill_of(c(0xffb347 - k * 0x101000)).outlined(c(0xc9792a), 1.2));
  s.path(rounded_polygon({{70, -14}, {70, -56}, {86, -56}, {98, -36}, {100, -14}}, {3, 10, 8, 4, 3}),
         body(kWhite));
  glass(s, 74, -51, 14, 14, 4);
  lamp(s, 97, -22);
  chassis(s, 0, 100);
  wheels(s, {20, 86}, 10);
}

void car_carrier(Svg& s) {
  s.line(0, -52, 78, -60, Style::line(kDark, 5));
  s.line(0, -26, 78, -26, Style::line(kDark, 5));
  // Two little cars on the decks.
  for (int k = 0; k < 2; ++k) {
    // y is the underside of the car, and the outline and window are measured from it. k = 0 is the
    // upper car at -57, with its roof at -79; k = 1 is the lower one at -29.
    const double y = k ? -29 : -57;
    const Colour col = k ? c(0xe84545) : c(0x5cc8f0);
    s.path(rounded_polygon({{8, y}, {10, y - 12}, {22, y - 22}, {46, y - 22}, {56, y - 10}, {60, y}},
                           {3, 6, 6, 6, 4, 3}),
           body(col));
    glass(s, 24, y - 20, 18, 8, 3);
  }
  // The front post is painted after the cars, and joins the lower deck to the upper one, which has
  // risen to about -60 at this x.
  s.line(74, -60, 74, -26, Style::line(kDark, 4));
  truck(s, c(0xff8fb8), 62);
}

void box_truck(Svg& s) {
  s.path(rounded_rect(0, -74, 80, 58, 4, 4, 2, 2), body(c(0xf3f3f3)));
  s.path(heart(40, -44, 28), Style::fill_of(pal::kHeart));
  s.rect(0, -26, 80, 6, Style::fill_of(kGreen), 2);
  truck(s, kGreen);
}

void asphalt_paver(Svg& s) {
  s.rect(0, -20, 30, 8, Style::fill_of(kDark), 2);
  s.path(rounded_polygon({{24, -20}, {24, -56}, {96, -56}, {110, -34}, {110, -20}}, {3, 6, 6, 6, 3}),
         body(kYellow));
  s.path(Path().move(86, -56).quad(100, -72, 112, -56).close(), Style::fill_of(c(0x3b3b45)));
  s.path(rounded_rect(32, -88, 34, 32, 4, 4, 0, 0), Style::line(kDark, 3));
  s.circle(49, -70, 8, Style::fill_of(c(0xffd9b8)).outlined(c(0xd9a07a), 1.2));
  s.path(rounded_rect(41, -82, 16, 8, 7, 7, 1, 1), Style::fill_of(kOrange));
  // The crawler tracks come last and cover the lower edge of the body.
  tracks(s, 26, 80, 16);
}

void sprinkler(Svg& s) {
  s.path(rounded_rect(2, -60, 76, 36, 18, 18, 18, 18), body(c(0x5cc8f0)));
  s.rect(6, -46, 68, 6, Style::fill_of(kWhite), 3);
  for (int k = 0; k < 4; ++k) {
    // Angles run from 2.4 to 3.06 radians, where the cosine is negative and the sine positive, so
    // the jets point back and down. The flattest one ends near x = -11.9, which is why this
    // truck's extent starts at -12.
    const double a = 2.4 + k * 0.22;
    s.line(4, -22, 4 + std::cos(a) * 16, -22 + std::sin(a) * 16, Style::line(c(0x9ad0f0), 2.4));
  }
  truck(s, kBlue);
}

void log_truck(Svg& s) {
  for (int k = 0; k < 2; ++k) s.rect(8 + k * 56, -58, 5, 40, Style::fill_of(kDark), 2);
  for (int r = 0; r < 3; ++r)
    for (int j = 0; j < 3 - r; ++j) {
      // Each higher row starts 6 px further in and is 12 px shorter, so the stack stays centred on
      // x = 36: row 0 runs from -6 to 78, row 2 from 6 to 66. The row step of 12 equals the log's
      // height, so rows touch.
      const double y = -28 - r * 12, x0 = -6 + r * 6;
      s.rect(x0, y - 6 + j * 0, 84 - r * 12, 12, Style::fill_of(c(0xc98a4b)).outlined(c(0x8a5a2c), 1.6), 6);
      s.circle(x0 + 5, y, 4, Style::fill_of(c(0xf0d0a0)));
    }
  truck(s, kGreen);
}

void arrow_truck(Svg& s) {
  s.rect(0, -28, 78, 10, Style::fill_of(kOrange), 2);
  s.rect(20, -52, 6, 26, Style::fill_of(kDark), 2);
  s.rect(2, -86, 44, 36, Style::fill_of(c(0x2b2f3a)).outlined(kYellow, 3), 4);
  // The arrow points right, the way the truck drives. It is symmetrical about y = -68, which is
  // also the middle of the board (-86 + 36 / 2).
  s.polygon({{38, -68}, {22, -80}, {22, -74}, {10, -74}, {10, -62}, {22, -62}, {22, -56}},
            Style::fill_of(c(0xffe066)));
  truck(s, kOrange, 52, false);
  beacon(s, 84, -58, kYellow, kOrange);
}

// Turns a vehicle into a function with the signature Work::draw needs; the choice is a template
// argument because a function pointer cannot carry it. Position 0, 0 and scale 1 leave the local
// coordinates as they are, so the extents in the table can be read off the shapes in vehicles.cpp.
template <Vehicle V>
void v(Svg& s) {
  draw_vehicle(s, V, 0, 0, 1);
}

// Built on the first call and unchanged afterwards, so references to its rows stay valid for the
// rest of the run. A row's position becomes its picture's number, so inserting or reordering rows
// renames the pictures after it. Extents must enclose the shapes: the ice-cream van's scoop
// reaches -90 - 9 = -99, and its row says -100.
const std::vector<Work>& work_kinds() {
  static const std::vector<Work> k = {
      {"crane truck: orange truck with a raised boom and hook (hydraulic arm)",
       {0, 115, -90},
       v<Vehicle::CraneTruck>},
      {"concrete mixer truck: orange striped drum, white cab (mixer)", {0, 115, -74}, v<Vehicle::MixerTruck>},
      {"excavator: yellow crawler digger, arm and bucket out front (power shovel)",
       {0, 124, -80},
       v<Vehicle::Excavator>},
      {"flatbed lorry: blue cab, a load of sky-blue pipes (truck)", {0, 115, -62}, flatbed},
      {"dump truck: orange tipping bed full of earth, yellow cab (dump)",
       {0, 115, -80},
       v<Vehicle::DumpTruck>},
      {"bulldozer: yellow crawler with a big curved blade (bulldozer)", {0, 114, -74}, v<Vehicle::Bulldozer>},
      {"cherry picker: white truck, yellow arm, orange basket with a worker (hydraulic arm)",
       {0, 115, -130},
       cherry_picker},
      {"mini excavator: small orange crawler digger (power shovel)", {0, 102, -68}, mini_excavator},
      {"small dump truck: light-blue tipper with gravel, white cab (dump)", {0, 104, -68}, small_dump},
      {"wheel loader: yellow loader with a front bucket on big tyres (bulldozer)",
       {0, 120, -76},
       v<Vehicle::WheelLoader>},
      {"forklift: orange forklift lifting a crate (hydraulic arm)", {8, 122, -84}, v<Vehicle::Forklift>},
      {"tow truck: blue truck with a hook boom at the back (hydraulic arm)",
       {-12, 115, -66},
       v<Vehicle::TowTruck>},
      {"mini mixer truck: short yellow drum, green cab, two axles (mixer)", {0, 115, -68}, mini_mixer},
      {"concrete pump truck: white truck with a folded red boom (mixer)", {0, 115, -92}, pump_truck},
      {"farm tractor: green tractor with big yellow wheels (bulb horn)", {2, 110, -78}, v<Vehicle::Tractor>},
      {"delivery van: brown van with a parcel on the side (car horn)",
       {0, 112, -66},
       v<Vehicle::DeliveryVan>},
      {"street sweeper: sky-blue sweeper with a yellow brush (bulb horn)",
       {0, 112, -66},
       v<Vehicle::StreetSweeper>},
      {"ice-cream van: pink van with a cone on the roof (car horn)", {0, 112, -100}, v<Vehicle::IceCreamVan>},
      {"light truck: little white pickup with crates (car horn)", {0, 102, -58}, light_truck},
      {"garbage truck: green rounded body, white cab (truck)", {0, 115, -64}, v<Vehicle::GarbageTruck>},
      {"tanker truck: silver tank with a red band, red cab (truck)", {0, 115, -68}, v<Vehicle::TankerTruck>},
      {"road roller: yellow roller with a big steel drum (truck)", {0, 120, -82}, v<Vehicle::RoadRoller>},
      {"car carrier: pink truck carrying two little cars on two decks (truck)", {0, 115, -82}, car_carrier},
      {"box truck: white box with a heart, green cab (truck)", {0, 115, -76}, box_truck},
      {"asphalt paver: yellow crawler paver with an open seat (mixer)", {0, 112, -90}, asphalt_paver},
      {"water sprinkler truck: sky-blue tank spraying water at the back (truck)", {-12, 115, -68}, sprinkler},
      {"log truck: green truck carrying a stack of logs (truck)", {-8, 115, -70}, log_truck},
      {"arrow-board truck: orange truck with a lit arrow sign (truck)", {0, 115, -88}, arrow_truck},
  };
  return k;
}

}  // namespace

int work_count() {
  return static_cast<int>(work_kinds().size());
}

void add_work(std::vector<ArtPiece>& out) {
  for (int i = 0; i < work_count(); ++i) {
    const Work& w = work_kinds()[i];
    // w is captured by reference, which holds because the row lives in the static table and not in
    // this loop. Row 7 becomes work/work_07.
    out.push_back({"work/work_" + two_digits(i), w.about,
                   [&w] { return road_picture(kWorkHeight, kWorkScale, w.extent, false, w.draw); }});
  }
}

}  // namespace artgen
