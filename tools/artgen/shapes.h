#pragma once

#include <string_view>
#include <vector>

#include "tools/artgen/svg.h"

namespace artgen {

inline constexpr double kPi = 3.14159265358979323846;

// A closed outline through pts whose corners are rounded by radius[i] (one value, or one per corner).
Path rounded_polygon(const std::vector<Pt>& pts, const std::vector<double>& radius);
// A rectangle with its own radius per corner: top-left, top-right, bottom-right, bottom-left.
Path rounded_rect(double x, double y, double w, double h, double tl, double tr, double br, double bl);
// A heart of the given width centred on (cx, cy); its height is about 0.9 of the width.
Path heart(double cx, double cy, double width);
// A star with rounded tips.
Path star(double cx, double cy, double outer, double inner, int points, double rounding = 0.15);
// A four-pointed sparkle.
Path sparkle(double cx, double cy, double r);

// A vertical blend from top to bottom made of flat bands (every rasteriser draws flat fills the same way).
void bands(Svg& svg, double x, double y, double w, double h, Colour top, Colour bottom, int count);

// Common pieces drawn straight into a document.
void wheel(Svg& svg, double cx, double cy, double r, Colour hub = pal::kHub);
void cloud(Svg& svg, double x, double y, double w, Colour c);
// A drop shadow, a coloured border and a light face: the look shared by every panel and popup.
void panel(Svg& svg, double x, double y, double w, double h, Colour face, Colour border, double radius);
// A round push button with a shine; the pictogram is drawn over it by the caller.
void round_button(Svg& svg, double cx, double cy, double r, Colour face);
// A pill-shaped push button.
void pill_button(Svg& svg, double x, double y, double w, double h, Colour face);

// Captions without <text>: strokes of a small built-in hand-drawn font (capital Latin letters, digits, ! ? +,
// and the few kana the captions need). The text is centred on cx with its cap height from top to top +
// height.
void caption(Svg& svg, std::string_view utf8, double cx, double top, double height, Colour fill,
             Colour outline);
// The same with one colour per letter, cycling through fills.
void caption(Svg& svg, std::string_view utf8, double cx, double top, double height,
             const std::vector<Colour>& fills, Colour outline);
// The width a caption takes at that height.
double caption_width(std::string_view utf8, double height);

}  // namespace artgen
