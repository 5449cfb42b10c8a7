/*
 * Builds reusable outlines, draws common pieces such as wheels, panels and buttons, and writes
 * captions with a stroke font held in a table. The outline functions return a Path for the caller
 * to style, while the drawing functions paint into the given Svg from back to front. A caption is
 * decoded from UTF-8 to code points, each one is looked up in the glyph table, and its stroke text
 * is parsed into a Path. caption_width and caption walk the text by the same rules, which is what
 * keeps a caption centred.
 */
#include "tools/artgen/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace artgen {

namespace {}

// Each corner v is cut at two points, a on the edge before it and b on the edge after it, and a
// quadratic curve with v as its control point joins them. Straight lines then run from each b to
// the next a. Fewer than three points give an empty path.
Path rounded_polygon(const std::vector<Pt>& pts, const std::vector<double>& radius) {
  Path p;
  const size_t n = pts.size();
  if (n < 3) return p;
  std::vector<Pt> a(n), b(n);
  for (size_t i = 0; i < n; ++i) {
    const Pt v = pts[i];
    const Pt prev = pts[(i + n - 1) % n];
    const Pt next = pts[(i + 1) % n];
    // A radius list shorter than the corner list repeats its last value, so {3} rounds every
    // corner by 3, and an empty list leaves them sharp.
    const double r = radius.empty() ? 0 : radius[std::min(i, radius.size() - 1)];
    const double lp = std::hypot(prev.x - v.x, prev.y - v.y);
    const double ln = std::hypot(next.x - v.x, next.y - v.y);
    // A cut takes at most half an edge, so the cuts from both ends of a short edge meet in the
    // middle and never cross. On an edge of length 10, radius 8 is held to 5 and the fraction is
    // 0.5. A zero-length edge, from a repeated point, gives 0 and avoids a division by zero.
    const double rp = lp > 0 ? std::min(r, lp / 2) / lp : 0;
    const double rn = ln > 0 ? std::min(r, ln / 2) / ln : 0;
    a[i] = {v.x + (prev.x - v.x) * rp, v.y + (prev.y - v.y) * rp};
    b[i] = {v.x + (next.x - v.x) * rn, v.y + (next.y - v.y) * rn};
  }
  p.move(a[0]);
  for (size_t i = 0; i < n; ++i) {
    p.quad(pts[i].x, pts[i].y, b[i].x, b[i].y);
    p.line(a[(i + 1) % n]);
  }
  p.close();
  return p;
}

Path rounded_rect(double x, double y, double w, double h, double tl, double tr, double br, double bl) {
  return rounded_polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, {tl, tr, br, bl});
}

Path heart(double cx, double cy, double width) {
  // The outline is written in units of half the width, from -1 to 1 across. The control points
  // beside the joins at x -1 and 1 share that x, so the sides pass smoothly through their widest
  // point; moving just one of them would leave a kink.
  const double s = width / 2;
  auto X = [&](double u) { return cx + u * s; };
  auto Y = [&](double v) { return cy + v * s; };
  Path p;
  p.move(X(0), Y(0.82));
  p.cubic(X(-0.35), Y(0.55), X(-1.0), Y(0.15), X(-1.0), Y(-0.3));
  p.cubic(X(-1.0), Y(-0.75), X(-0.45), Y(-1.0), X(0), Y(-0.55));
  p.cubic(X(0.45), Y(-1.0), X(1.0), Y(-0.75), X(1.0), Y(-0.3));
  p.cubic(X(1.0), Y(0.15), X(0.35), Y(0.55), X(0), Y(0.82));
  p.close();
  return p;
}

Path star(double cx, double cy, double outer, double inner, int points, double rounding) {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    // Corners alternate between outer and inner, starting straight up because y grows downward.
    // Five points give ten corners, 36 degrees apart.
    const double a = -kPi / 2 + i * kPi / points;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return rounded_polygon(pts, {outer * rounding, inner * rounding * 0.5});
}

Path sparkle(double cx, double cy, double r) {
  // The control points sit close to the centre, which bends the four sides inward; a larger factor
  // makes the sparkle fatter.
  const double k = r * 0.18;
  Path p;
  p.move(cx, cy - r);
  p.quad(cx + k, cy - k, cx + r, cy);
  p.quad(cx + k, cy + k, cx, cy + r);
  p.quad(cx - k, cy + k, cx - r, cy);
  p.quad(cx - k, cy - k, cx, cy - r);
  p.close();
  return p;
}

void bands(Svg& svg, double x, double y, double w, double h, Colour top, Colour bottom, int count) {
  // count sets both the band height and the colour step. With h 100 and count 5, bands start every
  // 20 px and mix 0, 0.25, 0.5, 0.75 and 1, so the last is exactly the bottom colour. A single
  // band takes the top colour, since k / (count - 1) would be 0 / 0.
  const double step = h / count;
  for (int k = 0; k < count; ++k) {
    // Each band runs on to the bottom, under the ones after it: two bands that only met (or overlapped by
    // a pixel) each cover part of the row where they meet when drawn smaller, which leaves a half-clear,
    // darker hairline there.
    svg.rect(x, y + k * step, w, h - k * step,
             Style::fill_of(top.mix(bottom, count > 1 ? k / (count - 1.0) : 0)));
  }
}

void wheel(Svg& svg, double cx, double cy, double r, Colour hub) {
  svg.circle(cx, cy, r, Style::fill_of(pal::kTyre));
  svg.circle(cx, cy, r * 0.58, Style::fill_of(hub));
  svg.circle(cx, cy, r * 0.2, Style::fill_of(hub.darker(0.45)));
}

void cloud(Svg& svg, double x, double y, double w, Colour c) {
  // A flat-bottomed puff of overlapping circles; x, y is the bottom-left corner.
  const double h = w * 0.18;
  Style s = Style::fill_of(c);
  svg.rect(x, y - h, w, h, s, h / 2);
  // Heights and radii are matched so that each circle nearly rests on the base line. For w 100 and
  // h 18 their lowest points are y + 0.8, y - 0.5 and y - 0.3; enlarging a radius alone would make
  // a bulge under the flat bottom.
  svg.circle(x + w * 0.28, y - h * 0.9, w * 0.17, s);
  svg.circle(x + w * 0.52, y - h * 1.25, w * 0.22, s);
  svg.circle(x + w * 0.75, y - h * 0.85, w * 0.15, s);
}

void panel(Svg& svg, double x, double y, double w, double h, Colour face, Colour border, double radius) {
  // The shadow stays inside the w by h box: it ends at y + h while the border ends 8 px higher, so
  // a strip shows below. Content placed on a panel therefore has to be centred on h - 8, not on h.
  svg.rect(x + 4, y + 10, w - 8, h - 10, Style::fill_of(border.darker(0.45)).faded(0.35), radius);
  svg.rect(x, y, w, h - 8, Style::fill_of(border), radius);
  // The border thickens with the shorter side: for 400 by 200 it is 9 + 6 = 15 px. Taking the same
  // amount off the radius keeps the inner and outer corners concentric, with 4 as the least.
  const double in = std::min(w, h) * 0.045 + 6;
  svg.rect(x + in, y + in, w - 2 * in, h - 8 - 2 * in, Style::fill_of(face), std::max(4.0, radius - in));
}

void round_button(Svg& svg, double cx, double cy, double r, Colour face) {
  // The darker disc sits lower and reaches cy + 1.04 r, slightly past the nominal radius, so leave
  // room for it at the picture's edge.
  svg.circle(cx, cy + r * 0.07, r * 0.97, Style::fill_of(face.darker(0.35)));
  svg.circle(cx, cy, r * 0.93, Style::fill_of(face).outlined(pal::kWhite, r * 0.09));
  svg.ellipse(cx - r * 0.32, cy - r * 0.5, r * 0.34, r * 0.16, Style::fill_of(pal::kWhite).faded(0.45));
}

void pill_button(Svg& svg, double x, double y, double w, double h, Colour face) {
  const double r = h / 2;
  // The dark base runs down to y + h, but the face stops at 0.88 h, so the strip between them
  // reads as the button's thickness. The face is inset by 3 px to leave room for its white
  // outline.
  svg.rect(x, y + h * 0.08, w, h * 0.92, Style::fill_of(face.darker(0.35)), r);
  svg.rect(x + 3, y + 3, w - 6, h * 0.88 - 3, Style::fill_of(face).outlined(pal::kWhite, h * 0.08), r - 3);
  svg.rect(x + r * 0.8, y + h * 0.14, w - r * 1.6, h * 0.16, Style::fill_of(pal::kWhite).faded(0.4),
           h * 0.08);
}

// ---- the stroke font
// ------------------------------------------------------------------------------------------

namespace {

// The advance covers the glyph alone; the space between glyphs is added by the caption code. Every
// segment in strokes needs its own command letter, as the parser does not repeat a command for
// extra numbers.
struct Glyph {
  char32_t code;
  double advance;       // in glyph units (cap height 10)
  const char* strokes;  // "M x y L x y Q cx cy x y C ... Z", strokes separated by '|'
};

// Hand-drawn in a box 10 units tall, y down. Kana are scaled from the same 10-unit box.
constexpr Glyph kGlyphs[] = {
    {U'A', 8, "M0 10L4 0L8 10|M1.6 6.4L6.4 6.4"},
    {U'B', 7.6,
     "M0 0L0 10L4.2 10Q7.6 10 7.6 7.4Q7.6 4.8 4.2 4.8L0 4.8|M0 0L3.8 0Q6.8 0 6.8 2.4Q6.8 4.8 3.8 4.8"},
    {U'C', 8, "M8 1.8Q6.6 0 4.6 0Q0 0 0 5Q0 10 4.6 10Q6.6 10 8 8.2"},
    {U'D', 8, "M0 0L0 10L3.4 10Q8 10 8 5Q8 0 3.4 0Z"},
    {U'E', 7, "M7 0L0 0L0 10L7 10|M0 5L5.6 5"},
    {U'F', 7, "M7 0L0 0L0 10|M0 5L5.6 5"},
    {U'G', 8.4, "M8 1.8Q6.6 0 4.6 0Q0 0 0 5Q0 10 4.6 10Q8.4 10 8.4 6L8.4 5.4L4.8 5.4"},
    {U'H', 8, "M0 0L0 10|M8 0L8 10|M0 5L8 5"},
    {U'I', 0.4, "M0.2 0L0.2 10"},
    {U'J', 6, "M6 0L6 7Q6 10 3 10Q0 10 0 7.4"},
    {U'K', 7.6, "M0 0L0 10|M7.4 0L0 6.6|M2.6 4.4L7.6 10"},
    {U'L', 6.8, "M0 0L0 10L6.8 10"},
    {U'M', 10, "M0 10L0 0L5 7L10 0L10 10"},
    {U'N', 8, "M0 10L0 0L8 10L8 0"},
    {U'O', 9, "M4.5 0C7 0 9 2.2 9 5C9 7.8 7 10 4.5 10C2 10 0 7.8 0 5C0 2.2 2 0 4.5 0Z"},
    {U'P', 7.6, "M0 10L0 0L4.2 0Q7.6 0 7.6 2.8Q7.6 5.6 4.2 5.6L0 5.6"},
    {U'Q', 9, "M4.5 0C7 0 9 2.2 9 5C9 7.8 7 10 4.5 10C2 10 0 7.8 0 5C0 2.2 2 0 4.5 0Z|M5.6 7L9 10.4"},
    {U'R', 7.8, "M0 10L0 0L4.2 0Q7.6 0 7.6 2.8Q7.6 5.6 4.2 5.6L0 5.6|M3.8 5.6L7.8 10"},
    {U'S', 7.6,
     "M7.2 1.4Q6.2 0 3.8 0Q0.4 0 0.4 2.6Q0.4 4.6 3.8 5Q7.6 5.4 7.6 7.6Q7.6 10 3.8 10Q1.2 10 0 8.4"},
    {U'T', 8, "M0 0L8 0|M4 0L4 10"},
    {U'U', 8, "M0 0L0 6.5Q0 10 4 10Q8 10 8 6.5L8 0"},
    {U'V', 8, "M0 0L4 10L8 0"},
    {U'W', 11, "M0 0L2.7 10L5.5 2.6L8.3 10L11 0"},
    {U'X', 8, "M0 0L8 10|M8 0L0 10"},
    {U'Y', 8, "M0 0L4 5L8 0|M4 5L4 10"},
    {U'Z', 8, "M0 0L8 0L0 10L8 10"},
    {U'0', 7, "M3.5 0C5.5 0 7 2.2 7 5C7 7.8 5.5 10 3.5 10C1.5 10 0 7.8 0 5C0 2.2 1.5 0 3.5 0Z"},
    {U'1', 3, "M0 2.2L2.6 0L2.6 10"},
    {U'2', 7, "M0.3 2.5Q0.8 0 3.6 0Q7 0 7 2.8Q7 4.8 4 6.8L0 10L7.2 10"},
    {U'3', 7,
     "M0.5 1.2Q1.8 0 3.6 0Q6.8 0 6.8 2.5Q6.8 4.8 3.5 4.8Q7.2 4.8 7.2 7.3Q7.2 10 3.6 10Q1.5 10 0.2 8.6"},
    {U'4', 7.5, "M5.5 10L5.5 0L0 7L7.5 7"},
    {U'5', 7, "M6.8 0L1 0L0.5 4.4Q1.8 3.6 3.6 3.6Q7.2 3.6 7.2 6.8Q7.2 10 3.6 10Q1.4 10 0.2 8.6"},
    {U'6', 7, "M6.5 1Q5.5 0 3.8 0Q0 0 0 5.6Q0 10 3.6 10Q7 10 7 6.8Q7 3.8 3.6 3.8Q1.2 3.8 0.1 5.8"},
    {U'7', 7, "M0 0L7 0L2.5 10"},
    {U'8', 7,
     "M3.5 4.8Q0.4 4.8 0.4 2.4Q0.4 0 3.5 0Q6.6 0 6.6 2.4Q6.6 4.8 3.5 4.8Q0 4.8 0 7.4Q0 10 3.5 10Q7 10 7 "
     "7.4Q7 "
     "4.8 3.5 4.8Z"},
    {U'9', 7, "M0.5 9Q1.5 10 3.2 10Q7 10 7 4.4Q7 0 3.4 0Q0 0 0 3.2Q0 6.2 3.4 6.2Q5.8 6.2 6.9 4.2"},
    {U'!', 0.4, "M0.2 0L0.2 6.4|M0.2 9.7L0.2 9.8"},
    {U'?', 7.4, "M0.4 2.4Q0.6 0 3.7 0Q7.4 0 7.4 2.6Q7.4 4.4 3.8 5.6L3.8 6.8|M3.8 9.7L3.8 9.8"},
    {U'+', 8, "M0.5 5L7.5 5|M4 1.5L4 8.5"},
    {U' ', 2.6, ""},
    // Katakana.
    {U'ス', 9.6, "M1.4 1.2L7.8 1.2Q6.6 5.8 0.6 9.6|M5 5.8L9.4 9.6"},
    {U'タ', 9.6, "M3.6 0Q2.4 2.8 0.4 4.4|M2.8 1.8L8.6 1.8Q7.2 7.2 1.2 10|M2.6 4.6L7.2 7.2"},
    {U'ー', 9.6, "M0.4 5.2L9.4 5.2"},
    {U'ト', 7.6, "M2 0L2 10|M2 4.4L7.4 6.8"},
    // Hiragana.
    {U'で', 10.4, "M0.6 1.4L8.6 0.8Q3.4 3.6 3.4 6.6Q3.4 9.6 7.6 9.6|M8.4 3.4L9 4.8|M9.8 2.8L10.4 4.2"},
    {U'ん', 9.8, "M5.4 0L0.6 10Q2.8 5.4 4.8 5.4Q6.2 5.4 6.2 7.8Q6.2 9.8 7.6 9.8Q9 9.8 9.8 7.4"},
    {U'し', 8.6, "M2 0L2 6.8Q2 10 5.2 10Q7.4 10 8.6 7.2"},
    {U'ゃ', 7.2, "M0.4 5.6Q4.6 3.8 6.2 4.6Q7.2 5.6 5.4 7.2|M1.4 3.6L2.6 5|M2.8 3.2L4.4 10"},
    {U'あ', 10,
     "M1.4 2.2L8.2 1.6|M4.2 0Q3.6 5.6 5.2 9.8|M7 4.2Q5.2 9.6 2.2 9.4Q0.2 9.2 0.6 7.2Q1.4 4.6 5.6 4.6Q9.8 4.6 "
     "9.8 7.2Q9.8 9.4 6.8 10"},
    {U'そ', 9.4, "M1.6 1.2L6.8 0.8L0.8 5.2L9.2 4.4Q4.4 5.6 4.4 7.8Q4.4 9.8 7.6 10"},
    {U'び', 10.8,
     "M0.4 2.4L3 2.4Q0.8 6 1.4 8Q2.2 10 4.8 10Q7.8 10 7.8 6Q7.8 3.4 6.8 1.4Q8 3 9.6 4.2|M8.6 0.2L9.2 1.4|"
     "M10 -0.4L10.6 0.8"},
    {U'か', 10.6, "M0.4 3.6L6 3Q7.6 3 7.4 5Q7 8.6 5 9.8|M3.8 0.4Q3.4 6 1 10|M8.4 2Q9.8 3.6 10.4 5.6"},
    {U'た', 9.8, "M0.4 2.6L5.6 2.2|M3.2 0Q2.4 6 1 10|M5.6 5L9 4.8|M5.6 7.4Q5.4 9.6 9.6 9.4"},
    {U'え', 9.8, "M3.6 0.2L6.4 1.4|M1.6 3.6L7.4 3L0.8 9.8|M3 7.8Q4.6 5.8 5.4 7.6Q6.2 9.8 9.6 9.4"},
    {U'き', 9.4, "M1.4 2.2L8.2 1.6|M0.8 4.8L8.8 4|M3.4 0L7.2 7|M6.4 6.8Q2.4 6.4 2.2 8.4Q2.4 10 7.8 9.8"},
};

// A character without a glyph gives nullptr, and both caption functions then skip it without a
// gap. Lower-case letters are among these, so captions must be written in capitals.
const Glyph* find_glyph(char32_t c) {
  for (const Glyph& g : kGlyphs)
    if (g.code == c) return &g;
  return nullptr;
}

// Turns UTF-8 into code points. The first byte gives the length and the top bits, and each further
// byte adds six bits: E3 81 88 gives 3, then 0xC1, then 0x3048. Malformed input is not rejected: a
// sequence cut short at the end yields a value from the bytes present, and i then passes the size
// and ends the loop.
std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    for (int k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The kana in the table all lie above this limit and the Latin letters, digits and marks below it.
bool is_wide(char32_t c) {
  return c >= 0x3000;
}

constexpr double kGap = 2.2;  // space between glyphs, in glyph units

// Parses one glyph's strokes and appends them, placed at (x0, y0) with scale s, to a path.
void glyph_path(const Glyph& g, double x0, double y0, double s, Path& out) {
  const char* p = g.strokes;
  std::vector<double> nums;
  char cmd = 0;
  // Runs the pending command once its numbers are complete, which is known only when the next
  // letter or '|' arrives. In "M0 10L4 0" the L triggers the move to (0, 10), and 4 0 waits for
  // what follows. A command with too few numbers is dropped, and surplus numbers are thrown away.
  auto flush = [&] {
    auto X = [&](size_t i) { return x0 + nums[i] * s; };
    auto Y = [&](size_t i) { return y0 + nums[i] * s; };
    if (cmd == 'M' && nums.size() >= 2) out.move(X(0), Y(1));
    if (cmd == 'L' && nums.size() >= 2) out.line(X(0), Y(1));
    if (cmd == 'Q' && nums.size() >= 4) out.quad(X(0), Y(1), X(2), Y(3));
    if (cmd == 'C' && nums.size() >= 6) out.cubic(X(0), Y(1), X(2), Y(3), X(4), Y(5));
    if (cmd == 'Z') out.close();
    nums.clear();
  };
  while (*p) {
    const char c = *p;
    if (c == 'M' || c == 'L' || c == 'Q' || c == 'C' || c == 'Z' || c == '|') {
      flush();
      // A '|' leaves no command pending, so each stroke after it has to begin with its own M.
      cmd = c == '|' ? 0 : c;
      ++p;
    } else if (c == ' ' || c == ',') {
      ++p;
    } else {
      char* end = nullptr;
      nums.push_back(std::strtod(p, &end));
      // strtod leaves end at p when it finds no number; without this exit an unexpected character
      // would loop forever.
      if (end == p) break;
      p = end;
    }
  }
  // The last command has no letter after it to trigger it.
  flush();
}

}  // namespace

// Measures from stroke centre to stroke centre, leaving out the pen's thickness. "AD" at height 28
// is (8 + 2.2 + 8) x 2.8 = 50.96 wide, and the outline adds about 0.2 of the height on each side.
// Gaps fall only between glyphs that were found; text with none is 0 wide.
double caption_width(std::string_view utf8, double height) {
  const double s = height / 10;
  double w = 0;
  bool first = true;
  for (char32_t c : decode(utf8)) {
    const Glyph* g = find_glyph(c);
    if (!g) continue;
    if (!first) w += kGap * s;
    w += g->advance * s;
    first = false;
  }
  return w;
}

void caption(Svg& svg, std::string_view utf8, double cx, double top, double height, Colour fill,
             Colour outline) {
  caption(svg, utf8, cx, top, height, std::vector<Colour>{fill}, outline);
}

void caption(Svg& svg, std::string_view utf8, double cx, double top, double height,
             const std::vector<Colour>& fills, Colour outline) {
  // The skip, gap and advance rules below must stay the same as in caption_width, or the text
  // drifts off centre.
  const double s = height / 10;
  const double width = caption_width(utf8, height);
  std::vector<Path> paths;
  double x = cx - width / 2;
  bool first = true;
  for (char32_t c : decode(utf8)) {
    const Glyph* g = find_glyph(c);
    if (!g) continue;
    if (!first) x += kGap * s;
    first = false;
    // Kana sit in the same cap-height box, a little larger so they read as well as the capitals.
    const double k = is_wide(c) ? 1.08 : 1.0;
    Path p;
    // The larger kana are moved up by half their extra height to stay centred on the capitals: at
    // height 20 they are 21.6 tall and start 0.8 above top. Their advance is not enlarged.
    glyph_path(*g, x, top - (k - 1) * height / 2, s * k, p);
    // A space has no strokes, so it widens the text but uses up no colour from fills.
    if (!p.empty()) paths.push_back(p);
    x += g->advance * s;
  }
  // The outline is a stroke twice as wide as the letter's, under it. At height 40 that is 16 px
  // under 8 px, leaving a 4 px rim on each side.
  const double pen = height * 0.2;
  // All outlines first, so a letter's outline never covers its neighbour's colour.
  for (const Path& p : paths) svg.path(p, Style::line(outline, pen + height * 0.2));
  // fills must not be empty, because the index is taken modulo its size. Two colours alternate
  // from letter to letter.
  for (size_t i = 0; i < paths.size(); ++i) svg.path(paths[i], Style::line(fills[i % fills.size()], pen));
}

}  // namespace artgen
