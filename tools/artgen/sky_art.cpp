// Surprise items beyond the first acorn: two more acorns, the drifting items, the UFO's explosion; and the
// scenery pieces and compass labels that dress the ride.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

// Positions and dot sizes follow scale, but the smile keeps a 2 px line, so it stays readable on a
// small face. (cx, cy) is the point midway between the eyes, not the middle of the face.
void face(Svg& s, double cx, double cy, double scale) {
  s.circle(cx - 6 * scale, cy, 2.4 * scale, Style::fill_of(pal::kInk));
  s.circle(cx + 6 * scale, cy, 2.4 * scale, Style::fill_of(pal::kInk));
  s.path(
      Path().move(cx - 4 * scale, cy + 6 * scale).quad(cx, cy + 10 * scale, cx + 4 * scale, cy + 6 * scale),
      Style::line(pal::kInk, 2));
  s.circle(cx - 11 * scale, cy + 5 * scale, 3 * scale, Style::fill_of(c(0xff9ebb)).faded(0.6));
  s.circle(cx + 11 * scale, cy + 5 * scale, 3 * scale, Style::fill_of(c(0xff9ebb)).faded(0.6));
}

std::string long_acorn() {
  // A slim, pointed acorn in a shallow cap.
  Svg s(56, 92);
  // The nut's flat top at y 36 lies under the cap drawn later, which covers y 24 to 40 and hides
  // the seam. Moving the cap means keeping that overlap.
  s.path(Path().move(28, 90).cubic(10, 80, 8, 54, 10, 36).line(46, 36).cubic(48, 54, 46, 80, 28, 90).close(),
         Style::fill_of(c(0xd99a5b)).outlined(c(0x8a5a2c), 2.4));
  s.ellipse(19, 56, 4, 10, Style::fill_of(c(0xffffff)).faded(0.45));
  s.path(rounded_rect(6, 24, 44, 16, 8, 8, 6, 6), Style::fill_of(c(0x7a5030)).outlined(c(0x5e3a1e), 2.4));
  for (int k = 0; k < 4; ++k) s.circle(14 + k * 9.5, 32, 2.4, Style::fill_of(c(0x5e3a1e)));
  // The stem starts at y 26, just inside the cap, so no gap opens between them.
  s.path(Path().move(28, 26).quad(26, 10, 36, 4), Style::line(c(0x6b4426), 4));
  face(s, 28, 58, 0.9);
  return s.str();
}

std::string round_acorn() {
  // A round, fat acorn in a shaggy cap with a leaf.
  Svg s(80, 80);
  s.circle(40, 50, 27, Style::fill_of(c(0xb8763e)).outlined(c(0x7a4a22), 2.4));
  s.ellipse(28, 46, 5, 8, Style::fill_of(c(0xffffff)).faded(0.4));
  // Two curves between the same end points form the cap. A quadratic passes halfway between its
  // control point and its chord, so at the middle the cap runs from y 20 to y 32, not from 4 to
  // 28.
  s.path(Path().move(8, 36).quad(40, 4, 72, 36).quad(40, 28, 8, 36).close(),
         Style::fill_of(c(0x6b4426)).outlined(c(0x4a2c14), 2));
  // Every second stroke starts 3 px higher, which breaks up the row and makes the cap look shaggy.
  for (int k = 0; k < 7; ++k)
    s.line(14 + k * 8.5, 30 - (k % 2) * 3, 18 + k * 8.5, 24, Style::line(c(0x8a5a34), 2));
  s.path(Path().move(42, 16).cubic(50, 2, 66, 2, 72, 10).cubic(62, 18, 50, 18, 42, 16).close(),
         Style::fill_of(c(0x6fc04a)).outlined(c(0x3f8a2a), 1.6));
  face(s, 40, 54, 1);
  return s.str();
}

std::string maple_leaf(Colour col) {
  Svg s(70, 70);
  // The outline is mirrored about x 35, for example 44 with 26 and 64 with 6, so move points in
  // pairs to keep the leaf even. The single radius serves every corner.
  s.path(rounded_polygon({{35, 3},
                          {44, 22},
                          {64, 18},
                          {54, 36},
                          {62, 44},
                          {40, 44},
                          {38, 56},
                          {32, 56},
                          {30, 44},
                          {8, 44},
                          {16, 36},
                          {6, 18},
                          {26, 22}},
                         {3}),
         Style::fill_of(col).outlined(col.darker(0.35), 2));
  // One line serves as both midrib and stalk: the blade ends at y 56, and what lies below it is
  // the stalk.
  s.line(35, 66, 35, 20, Style::line(col.darker(0.35), 2.4));
  return s.str();
}

std::string ginkgo_leaf() {
  Svg s(70, 70);
  // The two sides meet at (35, 44), where both the vein and the stalk begin; moving that point
  // means moving all of them. The top edge sags to y 12.5 in the middle, which gives the fan its
  // shallow dip.
  s.path(Path()
             .move(35, 44)
             .cubic(10, 40, 2, 20, 8, 8)
             .cubic(20, 14, 50, 14, 62, 8)
             .cubic(68, 20, 60, 40, 35, 44)
             .close(),
         Style::fill_of(c(0xffd23f)).outlined(c(0xd9a400), 2));
  s.line(35, 44, 35, 16, Style::line(c(0xd9a400), 1.6));
  s.line(35, 44, 36, 66, Style::line(c(0xb8860b), 3));
  return s.str();
}

std::string mushroom() {
  Svg s(70, 70);
  s.path(rounded_rect(25, 36, 20, 30, 6, 6, 8, 8), Style::fill_of(c(0xf6ecd8)).outlined(c(0xc9b48a), 2));
  // The cap closes along y 40 while the stem starts at y 36, so the cap must be drawn second to
  // cover the stem's top. The dome peaks at y 16, well below its control points at y 8.
  s.path(Path().move(4, 40).cubic(4, 8, 66, 8, 66, 40).close(),
         Style::fill_of(c(0xe84545)).outlined(c(0xa83232), 2.4));
  for (const Pt& p : {Pt{20, 26}, Pt{38, 18}, Pt{52, 30}}) s.circle(p.x, p.y, 5, Style::fill_of(c(0xffffff)));
  return s.str();
}

std::string flower() {
  Svg s(70, 80);
  s.line(35, 78, 35, 38, Style::line(c(0x3f8a2a), 4));
  s.path(Path().move(35, 62).cubic(46, 52, 58, 56, 60, 62).cubic(52, 68, 42, 68, 35, 62).close(),
         Style::fill_of(c(0x6fc04a)));
  // Six petals stand 60 degrees apart, 14 px from the centre. Neighbouring centres are also 14 px
  // apart, less than two radii of 10, so the petals overlap into a closed ring. Their inner edges
  // come within 4 px of the centre, and the disc of radius 9 drawn afterwards covers them.
  for (int k = 0; k < 6; ++k) {
    const double a = k * kPi / 3;
    s.circle(35 + std::cos(a) * 14, 30 + std::sin(a) * 14, 10,
             Style::fill_of(c(0xff8fb8)).outlined(c(0xd9608a), 1.4));
  }
  s.circle(35, 30, 9, Style::fill_of(c(0xffd23f)).outlined(c(0xd9a400), 1.4));
  return s.str();
}

std::string butterfly() {
  Svg s(80, 64);
  // side takes just the values -1 and 1, mirroring each wing about x 40.
  for (int side = -1; side <= 1; side += 2) {
    s.ellipse(40 + side * 18, 22, 17, 15, Style::fill_of(c(0x5cc8f0)).outlined(c(0x2f7fa6), 1.6));
    s.ellipse(40 + side * 14, 44, 11, 10, Style::fill_of(c(0xffd23f)).outlined(c(0xd9a400), 1.6));
    s.circle(40 + side * 20, 20, 5, Style::fill_of(c(0xffffff)).faded(0.8));
    s.line(40, 12, 40 + side * 8, 2, Style::line(pal::kInk, 1.6));
  }
  // The body comes last to cover the wing roots: the upper wings reach to within 1 px of x 40, and
  // the body is 3 px wide on either side.
  s.path(rounded_rect(37, 10, 6, 44, 3, 3, 3, 3), Style::fill_of(pal::kInk));
  return s.str();
}

std::string explosion() {
  // A friendly "pon!": a round burst of yellow and orange with stars and smoke puffs, no fire or debris.
  Svg s(220, 220);
  const Pt o{110, 110};
  // The puffs reach from 48 to 92 px out, so the burst drawn over them hides their inner parts and
  // they show between its points. The layers after this must stay in order, from the largest to
  // the smallest.
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4;
    s.circle(o.x + std::cos(a) * 70, o.y + std::sin(a) * 70, 22, Style::fill_of(c(0xe8e8ee)).faded(0.8));
  }
  s.path(star(o.x, o.y, 84, 52, 12, 0.25), Style::fill_of(c(0xffb347)));
  s.path(star(o.x, o.y, 62, 40, 10, 0.25), Style::fill_of(c(0xffe066)));
  s.circle(o.x, o.y, 30, Style::fill_of(c(0xfff9d6)));
  for (int k = 0; k < 5; ++k) {
    // The small stars reach 96 + 10 = 106 px from the centre, just inside the picture's half width
    // of 110. A larger distance or size would clip them.
    const double a = k * 2 * kPi / 5 + 0.3;
    s.path(star(o.x + std::cos(a) * 96, o.y + std::sin(a) * 96, 10, 4.2, 5), Style::fill_of(c(0xff8fb8)));
  }
  // Sparkles sit on the diagonals, from 35 to 53 px out, so they clear the pale disc of radius 30.
  for (int k = 0; k < 4; ++k) {
    const double a = k * kPi / 2 + kPi / 4;
    s.path(sparkle(o.x + std::cos(a) * 44, o.y + std::sin(a) * 44, 9), Style::fill_of(c(0xffffff)));
  }
  return s.str();
}

// Scenery pieces that drift along the pavement: each stands on the bottom edge of its picture.
std::string post_box() {
  Svg s(60, 120);
  s.rect(24, 70, 12, 48, Style::fill_of(c(0x8a1f1f)));
  // The body ends at y 74 and is drawn over the pillar, which starts at y 70, so the joint is
  // hidden.
  s.path(rounded_rect(8, 14, 44, 60, 20, 20, 4, 4), Style::fill_of(c(0xe84545)).outlined(c(0xa83232), 2.4));
  s.rect(16, 34, 28, 5, Style::fill_of(c(0x3a3346)), 2);
  s.rect(22, 48, 16, 12, Style::fill_of(c(0xffffff)), 2);
  return s.str();
}

std::string vending_machine() {
  Svg s(80, 150);
  s.path(rounded_rect(6, 8, 68, 140, 6, 6, 2, 2), Style::fill_of(c(0x3f7fe0)).outlined(c(0x2f5fb0), 2.4));
  s.rect(12, 16, 56, 56, Style::fill_of(c(0xe8f4ff)), 3);
  const Colour cans[4] = {c(0xe84545), c(0xffd23f), c(0x46b45a), c(0xff8c2e)};
  // Adding r shifts the second row by one colour, so no can stands above one of its own colour.
  // The columns run from x 15 to 63, inside the window's 12 to 68; a fifth would not fit.
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 4; ++k) s.rect(15 + k * 13, 20 + r * 26, 9, 20, Style::fill_of(cans[(k + r) % 4]), 3);
  s.rect(50, 82, 14, 20, Style::fill_of(c(0x2b2f3a)), 2);
  s.rect(14, 116, 52, 16, Style::fill_of(c(0x2b2f3a)), 3);
  return s.str();
}

std::string road_sign() {
  Svg s(70, 160);
  s.rect(31, 60, 8, 98, Style::fill_of(c(0x9aa3ad)).outlined(c(0x6b7280), 1.4), 3);
  s.path(rounded_polygon({{35, 4}, {66, 58}, {4, 58}}, {6}),
         Style::fill_of(c(0xffd23f)).outlined(c(0xc99a1e), 3));
  // Children crossing: two little figures.
  s.circle(28, 30, 4, Style::fill_of(pal::kInk));
  s.line(28, 34, 26, 48, Style::line(pal::kInk, 4));
  s.circle(42, 26, 4.5, Style::fill_of(pal::kInk));
  s.line(42, 31, 44, 48, Style::line(pal::kInk, 4));
  s.line(28, 38, 42, 36, Style::line(pal::kInk, 2.4));
  return s.str();
}

std::string flower_bed() {
  Svg s(160, 70);
  s.path(rounded_rect(4, 40, 152, 28, 6, 6, 4, 4), Style::fill_of(c(0xc9a77a)).outlined(c(0x8a6a3c), 2));
  // The mound is drawn after the box and starts at y 42, below the box's upper edge at 40, so no
  // gap shows. It rises to y 30 in the middle.
  s.path(Path().move(8, 42).quad(80, 18, 152, 42).close(), Style::fill_of(c(0x6fc04a)));
  const Colour petals[5] = {c(0xff8fb8), c(0xffd23f), c(0xffffff), c(0xff6f6f), c(0xb79cf0)};
  // Flowers stand 15 px apart from x 20 to 140, alternating between y 30 and y 24. With five
  // colours for nine flowers, the last four repeat the first four. The list is read as petals[k %
  // 5], so its length and that divisor must change together.
  for (int k = 0; k < 9; ++k) {
    const double x = 20 + k * 15, y = 30 - (k % 2) * 6;
    for (int p = 0; p < 5; ++p) {
      const double a = p * 2 * kPi / 5;
      s.circle(x + std::cos(a) * 5, y + std::sin(a) * 5, 4, Style::fill_of(petals[k % 5]));
    }
    s.circle(x, y, 3, Style::fill_of(c(0xffb347)));
  }
  return s.str();
}

std::string bench_tree() {
  Svg s(140, 200);
  s.rect(62, 110, 16, 88, Style::fill_of(c(0x8a5a34)).outlined(c(0x5e3a1e), 2), 4);
  // The first entry names std::tuple and so fixes the element type for the plain braces after it;
  // its numbers need their decimal points, or that type would hold int. The big crown is drawn
  // first and the side crowns overlap it.
  for (const auto& [x, y, r] : {std::tuple{70.0, 60.0, 50.0}, {36.0, 90.0, 32.0}, {104.0, 88.0, 34.0}})
    s.circle(x, y, r, Style::fill_of(c(0x5fb44a)).outlined(c(0x3f8a2a), 2));
  for (const Pt& p : {Pt{52, 50}, Pt{88, 70}, Pt{40, 96}}) s.circle(p.x, p.y, 5, Style::fill_of(c(0xff6f6f)));
  // The bench is drawn after the trunk, so it passes in front of the tree.
  s.rect(14, 172, 112, 8, Style::fill_of(c(0xc98a4b)).outlined(c(0x8a5a2c), 1.6), 3);
  s.rect(20, 180, 6, 18, Style::fill_of(c(0x6b4426)));
  s.rect(114, 180, 6, 18, Style::fill_of(c(0x6b4426)));
  return s.str();
}

std::string lamp_post() {
  Svg s(60, 220);
  s.rect(26, 40, 8, 176, Style::fill_of(c(0x3f5f86)), 3);
  s.rect(18, 210, 24, 8, Style::fill_of(c(0x3f5f86)), 3);
  // The lamp covers the top 4 px of the post, so it has to be drawn after it.
  s.path(rounded_rect(12, 10, 36, 34, 14, 14, 4, 4), Style::fill_of(c(0xfff3a0)).outlined(c(0x3f5f86), 3));
  s.rect(10, 6, 40, 8, Style::fill_of(c(0x3f5f86)), 4);
  return s.str();
}

// Clockwise in steps of 22.5 degrees, starting one step past north, so north comes last. The index
// also sets the needle's angle and the number in the picture's name, so reordering the table would
// break all three apart.
const char* const kPoints[16] = {"NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S",
                                 "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW", "N"};

// Works in whole tenths so that the text is exact and a whole number of degrees has no ".0": entry
// 0 gives 225 and "22.5", entry 1 gives 450 and "45". North would come out as 360, hence the early
// return.
std::string degrees(int k) {
  if (k == 15) return "0";
  const int tenths = 225 * (k + 1);
  return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

std::string compass_label(int k) {
  // A round badge with the compass point and a needle towards it; entry 15 is north (0 degrees), entry k
  // points at 22.5 x (k + 1) degrees.
  Svg s(160, 160);
  const double deg = k == 15 ? 0 : 22.5 * (k + 1);
  s.circle(80, 80, 74, Style::fill_of(c(0xffffff)).outlined(c(0x5cc8f0), 8));
  // The needle is drawn pointing up and turned about the badge's centre; positive angles turn
  // clockwise, so 90 points right, to E. The pop must come before the caption, or the letters
  // would turn too.
  s.push(rotate(deg, 80, 80));
  s.polygon({{80, 14}, {90, 40}, {70, 40}}, Style::fill_of(c(0xe84545)));
  s.pop();
  // Three-letter points use a smaller height to stay inside the badge. WNW is 34.4 units wide, so
  // 110 px at height 32, but nearly 138 px at height 40, before its outline is added.
  const double h = std::string(kPoints[k]).size() == 3 ? 32 : 40;
  // The 6 px shift down leaves more room under a needle that points north. Drawn after the needle,
  // the letters stay readable where a wide label meets it.
  caption(s, kPoints[k], 80, 80 - h / 2 + 6, h, c(0x2f5fb0), c(0xffffff));
  return s.str();
}

// The badge stands at the same place in both versions; English only widens the picture and the
// pill to the right. The wording is about 184 px wide around x 240, so it runs from about 148 to
// 332, between the badge and the pill's end.
std::string no_ads_button(bool english) {
  // The paid edition's button: a crossed-out "AD" badge, with NO ADS written beside it in English.
  Svg s(english ? 360 : 150, 120);
  pill_button(s, 4, 4, english ? 352 : 142, 112, c(0xffb84a));
  const double cx = 74;
  s.circle(cx, 58, 40, Style::fill_of(c(0xffffff)).outlined(c(0xe84545), 7));
  caption(s, "AD", cx, 44, 28, c(0x3a3346), c(0xffffff));
  // The slash follows the lettering so that it crosses it out. Its ends lie 28 px away on both
  // axes, about 39.6 px from the centre, so they meet the ring of radius 40.
  s.line(cx - 28, 30, cx + 28, 86, Style::line(c(0xe84545), 7));
  if (english) caption(s, "NO ADS", 240, 40, 34, c(0xffffff), c(0xc9792a));
  return s.str();
}

}  // namespace

// Nothing is drawn here: each entry pairs a name and a description with a function that makes the
// picture when called. A drawing that needs an argument, such as the leaf's colour, is wrapped in
// a lambda.
void add_more_items(std::vector<ArtPiece>& out) {
  out.push_back({"items/acorn_01", "a slim pointed acorn with a shallow cap, smiling", long_acorn});
  out.push_back({"items/acorn_02", "a round fat acorn in a shaggy cap with a leaf, smiling", round_acorn});
  out.push_back({"items/leaf_00", "drifting item: a red maple leaf", [] { return maple_leaf(c(0xe8553a)); }});
  out.push_back({"items/leaf_01", "drifting item: a yellow ginkgo leaf", ginkgo_leaf});
  out.push_back({"items/mushroom", "drifting item: a red mushroom with white spots", mushroom});
  out.push_back({"items/flower", "drifting item: a pink flower on a stem", flower});
  out.push_back({"items/butterfly", "drifting item: a blue and yellow butterfly", butterfly});
}

void add_sky(std::vector<ArtPiece>& out) {
  out.push_back({"sky/ufo_bakuha",
                 "the UFO's explosion: a round yellow-orange burst with stars and smoke puffs", explosion});
}

void add_scenery(std::vector<ArtPiece>& out) {
  out.push_back({"scenery/post_box", "drifting scenery: a round red post box", post_box});
  out.push_back({"scenery/vending_machine", "drifting scenery: a blue drinks machine", vending_machine});
  out.push_back(
      {"scenery/road_sign", "drifting scenery: a yellow children-crossing sign on a pole", road_sign});
  out.push_back({"scenery/flower_bed", "drifting scenery: a low bed of many-coloured flowers", flower_bed});
  out.push_back(
      {"scenery/tree_bench", "drifting scenery: a round tree with red fruit and a bench", bench_tree});
  out.push_back({"scenery/lamp_post", "drifting scenery: a blue street lamp", lamp_post});
  out.push_back({"ui/koukokunashi_btn_j", "paid-edition button: a crossed-out AD badge on an orange pill",
                 [] { return no_ads_button(false); }});
  out.push_back({"ui/koukokunashi_btn_e",
                 "paid-edition button: a crossed-out AD badge and NO ADS on an orange pill",
                 [] { return no_ads_button(true); }});
  // The lambda copies k, because it can be called after the loop has ended, when a reference would
  // dangle. The name, the description and the drawing all use the same k, which keeps them in
  // step.
  for (int k = 0; k < 16; ++k)
    out.push_back(
        {"ui/moji_" + two_digits(k),
         std::string("compass label ") + kPoints[k] + " (" + degrees(k) + " degrees), a badge with a needle",
         [k] { return compass_label(k); }});
}

}  // namespace artgen
