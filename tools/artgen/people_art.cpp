// People: pedestrians who hail a taxi (side view, walking right, in a walking and a waving pose), the
// people who wait at the bus stop and the pedestrian who crosses at the signal (front views).
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

// Draws cartoon people as SVG pictures, each a stack of simple shapes in which later ones cover
// earlier ones. A table row gives a person's colours, hair style, carried item and height;
// side_person or front_person turns the height into a scale, places body, limbs and item from it,
// and finishes with head. add_people walks the tables and appends pieces whose lambdas draw only
// when called. Those lambdas hold references into the tables, so the tables must stay alive and
// unchanged as long as the pieces are used.
const Colour kSkin = c(0xffd9b8), kSkinEdge = c(0xd9a07a);

enum class Hair { Short, Ponytail, Bun, Cap, Hat };
enum class PersonExtra { None, Bag, Cane, Backpack, Umbrella };

// The tables fill this by position, so a field added in the middle shifts the values of each row.
// A dress is top and bottom in the same colour with skirt set; bottom also colours the legs.
struct Person {
  const char* about;
  Colour top, bottom, hair;
  Hair style;
  PersonExtra extra;
  // Divided by 100 to give the scale k. In the waving pose the raised hand, not the head, is the
  // highest point, 107 * k above the feet: at height 102 its top lands near y = 1.9, so little
  // room is left above the tallest hailer.
  double height;  // px from the feet to the top of the head, at most 104
  bool skirt;
};

Style edged(Colour col) {
  return Style::fill_of(col).outlined(col.darker(0.4), 1.6);
}

// Serves both views from one centre and radius. The ponytail or bun goes first so that the skull
// hides its inner edge, then hair, headwear over the hair, and the face. In the side view smaller
// x is the back of the head. Eyes and cheeks have fixed pixel radii and do not shrink with r.
void head(Svg& s, double cx, double cy, double r, const Person& p, bool side) {
  if (p.style == Hair::Ponytail) s.ellipse(cx - r * 0.9, cy + 2, r * 0.45, r * 0.7, edged(p.hair));
  if (p.style == Hair::Bun) s.circle(cx - (side ? r * 0.6 : 0), cy - r * 0.95, r * 0.45, edged(p.hair));
  s.circle(cx, cy, r, Style::fill_of(kSkin).outlined(kSkinEdge, 1.4));
  s.path(rounded_rect(cx - r, cy - r - 1, r * 2, r * 0.9, r, r, 2, 2), Style::fill_of(p.hair));
  if (p.style == Hair::Cap) {
    s.path(rounded_rect(cx - r - 1, cy - r - 3, r * 2 + 2, r * 0.9, r, r, 1, 1), edged(c(0x3f7fe0)));
    s.rect(side ? cx : cx - r * 0.8, cy - r * 0.3 - 3, side ? r * 1.5 : r * 1.6, 4,
           Style::fill_of(c(0x2f5fb0)), 2);
  }
  if (p.style == Hair::Hat) {
    s.ellipse(cx, cy - r * 0.45, r * 1.5, r * 0.3, edged(c(0xffd23f)));
    s.path(rounded_rect(cx - r * 0.8, cy - r * 1.3, r * 1.6, r * 0.9, r * 0.6, r * 0.6, 1, 1),
           edged(c(0xffd23f)));
  }
  if (side) {
    s.circle(cx + r * 0.45, cy + 1, 1.8, Style::fill_of(pal::kInk));
    s.path(Path()
               .move(cx + r * 0.3, cy + r * 0.5)
               .quad(cx + r * 0.6, cy + r * 0.7, cx + r * 0.85, cy + r * 0.45),
           Style::line(pal::kInk, 1.4));
  } else {
    s.circle(cx - r * 0.35, cy + 1, 1.8, Style::fill_of(pal::kInk));
    s.circle(cx + r * 0.35, cy + 1, 1.8, Style::fill_of(pal::kInk));
    s.path(Path().move(cx - r * 0.3, cy + r * 0.45).quad(cx, cy + r * 0.7, cx + r * 0.3, cy + r * 0.45),
           Style::line(pal::kInk, 1.4));
    s.circle(cx - r * 0.62, cy + r * 0.35, 2.4, Style::fill_of(c(0xff9ebb)).faded(0.7));
    s.circle(cx + r * 0.62, cy + r * 0.35, 2.4, Style::fill_of(c(0xff9ebb)).faded(0.7));
  }
}

// Side view facing right, the feet on the bottom edge (y = foot).
void side_person(Svg& s, double cx, double foot, const Person& p, bool wave) {
  // Heights are measured up from foot, and most sizes are multiples of k. For the boy of height
  // 80, with foot at 111, k is 0.8, r is 10.4, hip is 79 and neck is 53.4.
  const double k = p.height / 100, r = 13 * k;
  const double hip = foot - 40 * k, neck = foot - 72 * k;
  const Style limb = Style::line(p.bottom.darker(0.1), 7 * k);
  s.line(cx, hip, cx - 10 * k, foot - 3, limb);
  s.line(cx, hip, cx + 12 * k, foot - 3, limb);
  s.ellipse(cx - 11 * k, foot - 3, 6 * k, 3, Style::fill_of(c(0x5a3a22)));
  s.ellipse(cx + 14 * k, foot - 3, 6 * k, 3, Style::fill_of(c(0x5a3a22)));
  // Drawn before the torso, which hides its front third: the pack spans 17 * k to 5 * k behind cx
  // and the torso begins at 9 * k, so 8 * k of it shows.
  if (p.extra == PersonExtra::Backpack)
    s.path(rounded_rect(cx - 17 * k, neck + 2, 12 * k, 26 * k, 4, 4, 4, 4), edged(c(0xe84545)));
  // The skirt goes over the legs and under the torso. Its hem at hip + 6 * k is 4 * k lower than
  // the torso's bottom edge, so the hem and the flared sides stay visible.
  if (p.skirt)
    s.polygon({{cx - 9 * k, neck + 20 * k},
               {cx + 9 * k, neck + 20 * k},
               {cx + 15 * k, hip + 6 * k},
               {cx - 15 * k, hip + 6 * k}},
              edged(p.bottom));
  s.path(rounded_rect(cx - 9 * k, neck, 18 * k, 34 * k, 7 * k, 7 * k, 3, 3), edged(p.top));
  const Style arm = Style::line(p.top.darker(0.08), 6 * k);
  if (wave) {
    s.polyline({{cx + 3 * k, neck + 6 * k}, {cx + 14 * k, neck - 10 * k}, {cx + 16 * k, neck - 26 * k}}, arm);
    s.circle(cx + 16 * k, neck - 30 * k, 5 * k, Style::fill_of(kSkin).outlined(kSkinEdge, 1.2));
  } else {
    s.line(cx + 2 * k, neck + 6 * k, cx + 12 * k, neck + 28 * k, arm);
    s.circle(cx + 13 * k, neck + 31 * k, 4 * k, Style::fill_of(kSkin).outlined(kSkinEdge, 1.2));
  }
  // The rear arm hangs the same way in both poses, so the bag, cane and umbrella below can be
  // placed at its end without looking at wave.
  s.line(cx - 2 * k, neck + 6 * k, cx - 12 * k, neck + 26 * k, arm);
  if (p.extra == PersonExtra::Bag)
    s.path(rounded_rect(cx - 20 * k, neck + 26 * k, 14 * k, 12 * k, 2, 2, 2, 2), edged(c(0x6b4426)));
  if (p.extra == PersonExtra::Cane)
    s.line(cx - 13 * k, neck + 26 * k, cx - 18 * k, foot - 1, Style::line(c(0x8a5a2c), 3));
  if (p.extra == PersonExtra::Umbrella)
    s.line(cx - 13 * k, neck + 26 * k, cx - 13 * k, foot - 4, Style::line(c(0x3f7fe0), 3.4));
  // The centre sits r - 2 above the neck line, so the chin overlaps the torso by 2 px and no gap
  // opens at any height.
  head(s, cx + 2 * k, neck - r + 2, r, p, true);
}

// Front view, the feet on the bottom edge.
void front_person(Svg& s, double cx, double foot, const Person& p, bool hand_up) {
  const double k = p.height / 100, r = 14 * k;
  const double hip = foot - 40 * k, neck = foot - 72 * k;
  const Style limb = Style::line(p.bottom.darker(0.1), 7 * k);
  s.line(cx - 5 * k, hip, cx - 6 * k, foot - 4, limb);
  s.line(cx + 5 * k, hip, cx + 6 * k, foot - 4, limb);
  s.ellipse(cx - 7 * k, foot - 3, 6 * k, 3, Style::fill_of(c(0x5a3a22)));
  s.ellipse(cx + 7 * k, foot - 3, 6 * k, 3, Style::fill_of(c(0x5a3a22)));
  // Wider than the torso by 4 * k on each side, so two strips remain once the shirt covers the
  // middle. The straps are added after the shirt because they lie on its front.
  if (p.extra == PersonExtra::Backpack)
    s.path(rounded_rect(cx - 16 * k, neck + 2, 32 * k, 24 * k, 5, 5, 5, 5), edged(c(0xe84545)));
  if (p.skirt)
    s.polygon({{cx - 10 * k, neck + 20 * k},
               {cx + 10 * k, neck + 20 * k},
               {cx + 17 * k, hip + 6 * k},
               {cx - 17 * k, hip + 6 * k}},
              edged(p.bottom));
  s.path(rounded_rect(cx - 12 * k, neck, 24 * k, 34 * k, 8 * k, 8 * k, 3, 3), edged(p.top));
  if (p.extra == PersonExtra::Backpack) {
    s.line(cx - 7 * k, neck + 1, cx - 7 * k, neck + 24 * k, Style::line(c(0xb83232), 3));
    s.line(cx + 7 * k, neck + 1, cx + 7 * k, neck + 24 * k, Style::line(c(0xb83232), 3));
  }
  const Style arm = Style::line(p.top.darker(0.08), 6 * k);
  s.line(cx - 12 * k, neck + 6 * k, cx - 18 * k, neck + 28 * k, arm);
  s.circle(cx - 18 * k, neck + 31 * k, 4 * k, Style::fill_of(kSkin).outlined(kSkinEdge, 1.2));
  // Only the arm on the right of the picture is raised. The left one hangs in both poses and
  // carries the bag, cane or umbrella.
  if (hand_up) {
    s.line(cx + 12 * k, neck + 6 * k, cx + 18 * k, neck - 22 * k, arm);
    s.circle(cx + 18 * k, neck - 26 * k, 5 * k, Style::fill_of(kSkin).outlined(kSkinEdge, 1.2));
  } else {
    s.line(cx + 12 * k, neck + 6 * k, cx + 18 * k, neck + 28 * k, arm);
    s.circle(cx + 18 * k, neck + 31 * k, 4 * k, Style::fill_of(kSkin).outlined(kSkinEdge, 1.2));
  }
  if (p.extra == PersonExtra::Bag)
    s.path(rounded_rect(cx - 26 * k, neck + 26 * k, 14 * k, 12 * k, 2, 2, 2, 2), edged(c(0x6b4426)));
  if (p.extra == PersonExtra::Cane)
    s.line(cx - 18 * k, neck + 30 * k, cx - 22 * k, foot - 1, Style::line(c(0x8a5a2c), 3));
  if (p.extra == PersonExtra::Umbrella)
    s.line(cx - 18 * k, neck + 30 * k, cx - 19 * k, foot - 4, Style::line(c(0x3f7fe0), 3.4));
  head(s, cx, neck - r + 2, r, p, false);
}

const Colour kBrownHair = c(0x6b4426), kBlack = c(0x3a3346), kGrey = c(0xc9c9d0), kGinger = c(0xc9652e);

// A function-local static, built on first use and kept until the program ends. The lambdas in
// add_people keep references to its elements, so returning a copy here would leave them dangling.
// The same holds for waiting and crossing.
const std::vector<Person>& hailers() {
  static const std::vector<Person> k = {
      {"girl in a red dress with a ponytail", c(0xe84545), c(0xe84545), kBrownHair, Hair::Ponytail,
       PersonExtra::None, 84, true},
      {"man in a blue suit with a briefcase", c(0x2f4a8a), c(0x3a3f55), kBlack, Hair::Short, PersonExtra::Bag,
       102, false},
      {"grandma in a purple cardigan with a bun and a cane", c(0x9a6fd6), c(0x6b5a8a), kGrey, Hair::Bun,
       PersonExtra::Cane, 92, true},
      {"boy in a green shirt with a blue cap and a red backpack", c(0x46b45a), c(0x3f7fe0), kGinger,
       Hair::Cap, PersonExtra::Backpack, 80, false},
  };
  return k;
}

const std::vector<Person>& waiting() {
  static const std::vector<Person> k = {
      {"woman in a yellow coat with an umbrella", c(0xffc629), c(0x4a4f5c), kBrownHair, Hair::Bun,
       PersonExtra::Umbrella, 96, false},
      {"schoolboy in a white shirt with a red backpack", c(0xf8f8f8), c(0x2f4a8a), kBlack, Hair::Short,
       PersonExtra::Backpack, 78, false},
      {"grandpa in a brown jacket with a straw hat and a cane", c(0xa0704a), c(0x5b6270), kGrey, Hair::Hat,
       PersonExtra::Cane, 94, false},
      {"girl in a pink dress with a ponytail", c(0xff8fb8), c(0xff8fb8), kGinger, Hair::Ponytail,
       PersonExtra::None, 76, true},
      {"office worker in a grey suit with a bag", c(0x8d96a3), c(0x3a3f55), kBrownHair, Hair::Short,
       PersonExtra::Bag, 100, false},
      {"child in a blue top with a blue cap", c(0x5cc8f0), c(0x46b45a), kBrownHair, Hair::Cap,
       PersonExtra::None, 70, false},
  };
  return k;
}

const std::vector<Person>& crossing() {
  static const std::vector<Person> k = {
      {"child in a yellow school hat with a red school bag, hand raised to cross", c(0x5cc8f0), c(0x2f4a8a),
       kBlack, Hair::Hat, PersonExtra::Backpack, 82, false},
      {"woman in a green dress with a bag, hand raised to cross", c(0x46b45a), c(0x46b45a), kBrownHair,
       Hair::Ponytail, PersonExtra::Bag, 98, true},
  };
  return k;
}

constexpr int kWidth = 70, kTall = 112;  // px: 0.7 x 1.12 units, feet on the bottom edge

}  // namespace

void add_people(std::vector<ArtPiece>& out) {
  // The row index becomes part of the picture name, so inserting or reordering rows changes which
  // person a name stands for. Each row yields two pieces, the walking pose and, with _wave
  // appended, the waving one.
  for (size_t i = 0; i < hailers().size(); ++i) {
    const Person& p = hailers()[i];
    const std::string n = "people/hokousha_" + two_digits(static_cast<int>(i));
    out.push_back({n, std::string("pedestrian walking right: ") + p.about, [&p] {
                     Svg s(kWidth, kTall);
                     // The shoes reach down to exactly the foot line, so kTall - 1 puts the soles
                     // at y = 111, one pixel inside the 112 px picture.
                     side_person(s, 32, kTall - 1, p, false);
                     return s.str();
                   }});
    out.push_back({n + "_wave", std::string("the same pedestrian waving for a taxi: ") + p.about, [&p] {
                     Svg s(kWidth, kTall);
                     side_person(s, 32, kTall - 1, p, true);
                     return s.str();
                   }});
  }
  for (size_t i = 0; i < waiting().size(); ++i) {
    const Person& p = waiting()[i];
    out.push_back({"people/passenger_" + two_digits(static_cast<int>(i)),
                   std::string("waiting at the bus stop: ") + p.about, [&p] {
                     Svg s(kWidth, kTall);
                     front_person(s, 35, kTall - 1, p, false);
                     return s.str();
                   }});
  }
  for (size_t i = 0; i < crossing().size(); ++i) {
    const Person& p = crossing()[i];
    out.push_back({"people/walker_" + two_digits(static_cast<int>(i)),
                   std::string("crossing pedestrian, walking towards the viewer: ") + p.about, [&p] {
                     Svg s(kWidth, kTall);
                     front_person(s, 35, kTall - 1, p, true);
                     return s.str();
                   }});
  }
}

}  // namespace artgen
