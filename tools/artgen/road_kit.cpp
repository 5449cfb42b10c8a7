/*
 * Draws the parts that road vehicles share and sets a finished vehicle on a picture of its own.
 * The part functions paint straight into the Svg they are given, in local coordinates, so callers
 * must call them in paint order, later parts covering earlier ones. road_picture makes the Svg,
 * pushes one transform that scales, shifts and perhaps mirrors, and runs the caller's draw
 * function inside it, so a vehicle is written once, facing right.
 */
#include "tools/artgen/road_kit.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/shapes.h"

namespace artgen::kit {

Style body(Colour col) {
  return Style::fill_of(col).outlined(col.darker(0.45).mix(pal::kInk, 0.3), 2.4);
}

void glass(Svg& s, double x, double y, double w, double h, double r) {
  s.rect(x, y, w, h, Style::fill_of(pal::kGlass).outlined(pal::kGlassDark, 1.6), r);
  s.line(x + w * 0.25, y + h * 0.75, x + w * 0.55, y + h * 0.25, Style::line(pal::kWhite, 2).faded(0.7));
}

void wheels(Svg& s, std::initializer_list<double> xs, double r) {
  for (double x : xs) wheel(s, x, -r, r);
}

void lamp(Svg& s, double x, double y) {
  s.ellipse(x, y, 3.5, 4.5, Style::fill_of(pal::kLamp).outlined(pal::kLamp.darker(0.4), 1.2));
}

// A truck cab at the front (right), for the trucks that share it.
void truck_cab(Svg& s, double x, Colour col, double h) {
  s.path(
      rounded_polygon({{x, -12}, {x, -h}, {x + 22, -h}, {x + 34, -h + 18}, {x + 36, -12}}, {3, 6, 8, 4, 3}),
      body(col));
  glass(s, x + 6, -h + 6, 18, 16, 4);
  lamp(s, x + 33, -20);
}

void chassis(Svg& s, double x0, double x1) {
  s.rect(x0, -18, x1 - x0, 8, Style::fill_of(kDark), 3);
}

void tracks(Svg& s, double x, double w, double h) {
  s.rect(x, -h, w, h, Style::fill_of(c(0x3b3b45)).outlined(c(0x26262e), 2), h / 2);
  for (int k = 0; k < 4; ++k)
    s.circle(x + h / 2 + k * (w - h) / 3, -h / 2, h * 0.3, Style::fill_of(c(0x9aa3ad)));
}

void beacon(Svg& s, double x, double y, Colour a, Colour b) {
  s.rect(x, y, 16, 6, Style::fill_of(a), 3);
  s.rect(x + 8, y, 8, 6, Style::fill_of(b), 3);
}

std::string road_picture(int height_px, double scale, Extent e, bool face_left,
                         const std::function<void(Svg&)>& draw) {
  // e.top must be negative, as the fit divides by -e.top. With height_px 64 and top -80 the fit is
  // 60 / 80 = 0.75, which caps a scale of 1.
  const double s = std::min(scale, (height_px - 4) / -e.top);
  const int w = static_cast<int>(std::ceil((e.x1 - e.x0) * s)) + 12;
  Svg svg(w, height_px);
  const double ground = height_px - 1;
  // Mirrored, x0 lands at w - 6 and x1 near 6, so both directions keep the same 6 px side margins.
  if (face_left)
    svg.push(translate(w - 6 + e.x0 * s, ground) + " " + artgen::scale(-s, s));
  else
    svg.push(translate(6 - e.x0 * s, ground) + " " + artgen::scale(s, s));
  draw(svg);
  svg.pop();
  return svg.str();
}

}  // namespace artgen::kit
