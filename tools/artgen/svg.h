#pragma once

#include <string>
#include <vector>

#include "tools/artgen/colour.h"

namespace artgen {

struct Pt {
  double x = 0, y = 0;
};

// How a shape is painted: a flat fill, an optional round-capped stroke, an opacity.
struct Style {
  std::string fill = "none";
  std::string stroke;
  double stroke_width = 0;
  double opacity = 1;

  static Style fill_of(Colour c) { return with_fill(c.str()); }
  static Style line(Colour c, double width) { return Style().outlined(c, width); }
  Style outlined(Colour c, double width) const {
    Style s = *this;
    s.stroke = c.str();
    s.stroke_width = width;
    return s;
  }
  static Style with_fill(std::string f) {
    Style s;
    s.fill = std::move(f);
    return s;
  }
  Style faded(double alpha) const {
    Style s = *this;
    s.opacity = alpha;
    return s;
  }
};

// Path data builder. Coordinates are pixels; they are written with one decimal.
class Path {
 public:
  Path& move(double x, double y);
  Path& move(Pt p) { return move(p.x, p.y); }
  Path& line(double x, double y);
  Path& line(Pt p) { return line(p.x, p.y); }
  Path& quad(double cx, double cy, double x, double y);
  Path& cubic(double c1x, double c1y, double c2x, double c2y, double x, double y);
  Path& arc(double rx, double ry, bool large, bool sweep, double x, double y);
  Path& close();
  const std::string& d() const { return d_; }
  bool empty() const { return d_.empty(); }

 private:
  std::string d_;
};

// A flat SVG document limited to what every rasteriser, the game's nanosvg first, draws alike: path, rect,
// circle, ellipse, polygon, polyline, line and g with transform, with flat fills.
class Svg {
 public:
  Svg(int width_px, int height_px);

  int width() const { return width_; }
  int height() const { return height_; }

  void rect(double x, double y, double w, double h, const Style& s, double rx = 0);
  void circle(double cx, double cy, double r, const Style& s);
  void ellipse(double cx, double cy, double rx, double ry, const Style& s);
  void path(const Path& p, const Style& s);
  void polygon(const std::vector<Pt>& pts, const Style& s);
  void polyline(const std::vector<Pt>& pts, const Style& s);
  void line(double x1, double y1, double x2, double y2, const Style& s);

  // Groups nest; transform is SVG transform text (see translate(), scale(), rotate()).
  void push(const std::string& transform);
  void pop();

  std::string str() const;

 private:
  void shape(const std::string& open, const Style& s);

  int width_, height_;
  int depth_ = 0;
  std::string body_;
};

std::string num(double v);
std::string translate(double x, double y);
std::string scale(double sx, double sy);
std::string rotate(double degrees, double cx, double cy);

}  // namespace artgen
