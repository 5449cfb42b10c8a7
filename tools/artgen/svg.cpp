/*
 * Builds SVG documents as plain text. Path collects path data and Svg collects finished elements
 * in body_ in call order, so a later shape paints over an earlier one. The shape methods assemble
 * a tag name with its geometry and hand it to shape(), which adds the paint and closes the
 * element. push() and pop() keep depth_ in step with the open groups, and str() closes what is
 * still open and wraps everything in the root element.
 */
#include "tools/artgen/svg.h"

#include <cmath>
#include <cstdio>

namespace artgen {

std::string num(double v) {
  long tenths = std::lround(v * 10);
  if (tenths == 0) return "0";
  char buf[32];
  const long whole = tenths / 10;
  // The remainder takes the sign of tenths, so labs keeps a second minus out of the text: -1.5
  // gives whole -1 and frac 5.
  const long frac = std::labs(tenths % 10);
  if (frac == 0) {
    std::snprintf(buf, sizeof buf, "%ld", whole);
  } else {
    // A whole part of zero has no sign of its own. For -0.5, tenths is -5 and whole is 0, so the
    // minus must be added by hand.
    std::snprintf(buf, sizeof buf, "%s%ld.%ld", (tenths < 0 && whole == 0) ? "-" : "", whole, frac);
  }
  return buf;
}

std::string translate(double x, double y) {
  return "translate(" + num(x) + " " + num(y) + ")";
}

// Four significant digits instead of num(), which would turn a factor of 0.125 into 0.1.
std::string scale(double sx, double sy) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "scale(%.4g %.4g)", sx, sy);
  return buf;
}

std::string rotate(double degrees, double cx, double cy) {
  return "rotate(" + num(degrees) + " " + num(cx) + " " + num(cy) + ")";
}

namespace {

std::string pair(double x, double y) {
  return num(x) + " " + num(y);
}

std::string points(const std::vector<Pt>& pts) {
  std::string out;
  for (const Pt& p : pts) {
    if (!out.empty()) out += ' ';
    out += num(p.x) + "," + num(p.y);
  }
  return out;
}

std::string opacity_text(double a) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2g", a);
  return buf;
}

}  // namespace

// The upper-case commands take absolute coordinates, so rounding one point doesn't shift the
// points after it.
Path& Path::move(double x, double y) {
  d_ += "M" + pair(x, y);
  return *this;
}
Path& Path::line(double x, double y) {
  d_ += "L" + pair(x, y);
  return *this;
}
Path& Path::quad(double cx, double cy, double x, double y) {
  d_ += "Q" + pair(cx, cy) + " " + pair(x, y);
  return *this;
}
Path& Path::cubic(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  d_ += "C" + pair(c1x, c1y) + " " + pair(c2x, c2y) + " " + pair(x, y);
  return *this;
}
// The 0 after the radii is the ellipse's own rotation, which this builder keeps fixed.
Path& Path::arc(double rx, double ry, bool large, bool sweep, double x, double y) {
  d_ += "A" + pair(rx, ry) + " 0 " + (large ? "1 " : "0 ") + (sweep ? "1 " : "0 ") + pair(x, y);
  return *this;
}
Path& Path::close() {
  d_ += "Z";
  return *this;
}

Svg::Svg(int width_px, int height_px) : width_(width_px), height_(height_px) {}

// open is the tag name with its geometry, without the angle bracket. The fill is written even when
// it is "none", because SVG paints a missing fill black.
void Svg::shape(const std::string& open, const Style& s) {
  body_ += "<" + open + " fill=\"" + s.fill + "\"";
  if (!s.stroke.empty() && s.stroke_width > 0) {
    body_ += " stroke=\"" + s.stroke + "\" stroke-width=\"" + num(s.stroke_width) + "\"";
  }
  // Fill and stroke opacity rather than the element's opacity: every rasteriser reads these two the same way.
  if (s.opacity < 1 && s.fill != "none") body_ += " fill-opacity=\"" + opacity_text(s.opacity) + "\"";
  if (s.opacity < 1 && !s.stroke.empty()) body_ += " stroke-opacity=\"" + opacity_text(s.opacity) + "\"";
  body_ += "/>\n";
}

void Svg::rect(double x, double y, double w, double h, const Style& s, double rx) {
  std::string open =
      "rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\"";
  // With ry left out, SVG uses rx for both directions, which gives circular corners.
  if (rx > 0) open += " rx=\"" + num(rx) + "\"";
  shape(open, s);
}

void Svg::circle(double cx, double cy, double r, const Style& s) {
  shape("circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\"", s);
}

void Svg::ellipse(double cx, double cy, double rx, double ry, const Style& s) {
  shape("ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) + "\"",
        s);
}

void Svg::path(const Path& p, const Style& s) {
  if (p.empty()) return;
  shape("path d=\"" + p.d() + "\"", s);
}

void Svg::polygon(const std::vector<Pt>& pts, const Style& s) {
  shape("polygon points=\"" + points(pts) + "\"", s);
}

void Svg::polyline(const std::vector<Pt>& pts, const Style& s) {
  shape("polyline points=\"" + points(pts) + "\"", s);
}

void Svg::line(double x1, double y1, double x2, double y2, const Style& s) {
  shape("line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\"",
        s);
}

void Svg::push(const std::string& transform) {
  body_ += "<g transform=\"" + transform + "\">\n";
  ++depth_;
}

void Svg::pop() {
  // A pop() without a push() is ignored; its closing tag would end the outer group that str()
  // opens.
  if (depth_ == 0) return;
  body_ += "</g>\n";
  --depth_;
}

std::string Svg::str() const {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width_) +
                    "\" height=\"" + std::to_string(height_) + "\" viewBox=\"0 0 " + std::to_string(width_) +
                    " " + std::to_string(height_) + "\">\n";
  // Every stroke has round caps and joins; the outer group says so once for all of them, and says "no stroke"
  // for the shapes without one (ImageMagick would otherwise outline them).
  out += "<g stroke=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  out += body_;
  // The closing tags go into the local text and not into body_, so str() can be called with groups
  // open and drawing can go on afterwards.
  for (int i = 0; i < depth_; ++i) out += "</g>\n";
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace artgen
