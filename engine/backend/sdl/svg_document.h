#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// An SVG picture read once and drawn in parts. The rasteriser's cost grows with every shape it is handed,
// wherever the shape lies, so region() writes the document for one rectangle of the picture with only the
// shapes whose bounds come near it. Bounds are worked out for path, rect, circle, ellipse, line, polygon and
// polyline under g elements with transforms; anything else is always kept. Shapes wholly painted over within
// the rectangle are left out too: those drawn before a plain opaque rectangle (one colour, no opacity, no
// rounded corners, under groups that only move, scale and stroke) that covers all of it, since the rasteriser
// gives every pixel inside such a rectangle exactly its colour whatever lay beneath. For the same reason such
// a rectangle lying under later ones (the bands of a gradient) is cut short a little past where they begin.
// Safe to use from several threads at once.
class SvgDocument {
 public:
  explicit SvgDocument(std::string text);
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  const std::string& text() const { return text_; }
  // The root's size in pixels, as the rasteriser reads it (0 when it gives none).
  float width() const { return width_; }
  float height() const { return height_; }
  // Whether region() can cut this picture: a root with its size in pixels whose viewBox, if any, has the
  // same aspect.
  bool croppable() const { return croppable_; }

  // The document of the rectangle [x0, x1) x [y0, y1) of the picture, in root pixels with y down: its root is
  // (x1 - x0) x (y1 - y0) pixels and shows just that part. Shapes that lie entirely more than `margin` pixels
  // outside it are left out; `kept` (if given) is set to how many shapes stay. The whole text when the
  // picture is not croppable.
  std::string region(float x0, float y0, float x1, float y1, float margin, size_t* kept = nullptr) const;

  // When the region(x0, y0, x1, y1, margin) shows nothing but one plain opaque rectangle without a stroke,
  // the colour the rasteriser gives each of its pixels, 0xAARRGGBB: a tile of the sky or the ground is
  // filled without rasterising.
  std::optional<uint32_t> solid_colour(float x0, float y0, float x1, float y1, float margin) const;

  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // The plain opaque rectangles of the picture, in root pixels with y down, in document order: the
  // rasteriser paints every pixel wholly inside one of them wholly opaque, and nothing drawn later makes a
  // pixel see-through again. So what a picture hides is known before it is rasterised. Empty when the
  // picture is not croppable.
  const std::vector<Box>& opaque_rectangles() const;

 private:
  struct Node {
    enum class Kind { Group, Shape, Other };
    Kind kind = Kind::Other;
    size_t open_begin = 0, open_end = 0;    // the opening tag, from '<' to past '>'
    size_t close_begin = 0, close_end = 0;  // the closing tag; both open_end for a self-closing one
    bool bounded = false;                   // a shape whose box is known
    Box box;                                // in root user units
    bool covers = false;                    // a plain opaque rectangle, painting all of `cover`
    Box cover;                              // in root user units
    bool solid = false;                     // a cover without a stroke: all of it is `argb`
    uint32_t argb = 0;
    // Where a cover's height is written, and how its local y maps to root units (y' = scale_y y + move_y),
    // so that its bottom can be cut where a later cover paints over the rest.
    size_t height_begin = 0, height_end = 0;
    size_t y_begin = 0, y_end = 0;  // empty without a y
    double local_y = 0, scale_y = 0, move_y = 0;
    std::vector<size_t> children;
  };
  void read_root();
  void scan() const;
  // Shapes before this node index are painted over within the box (0: none).
  size_t first_visible(const Box& cull) const;
  // How the cover at `index` can be cut within the box, its lower part painted over by later covers
  // (among `near`, those meeting the box): left out, or ended at `bottom` (root units), with a strip that
  // keeps its bottom edge when `band`.
  struct Cut {
    bool hidden = false;
    double bottom = std::numeric_limits<double>::infinity();
    bool band = false;
  };
  Cut cut_of(size_t index, const Box& cull, double margin_x, double margin_y,
             const std::vector<size_t>& near) const;
  // Writes the cover as cut; false when it is to be written whole.
  bool write_cut(const Node& node, const Cut& cut, double margin_y, std::string& out, size_t& kept) const;
  void emit(const Box& cull, double margin_x, double margin_y, std::string& out, size_t& kept) const;
  // The root user units of the region [x0, x1) x [y0, y1) (root pixels) and `margin` pixels around it.
  Box cull_of(float x0, float y0, float x1, float y1, float margin) const;

  std::string text_;
  float width_ = 0, height_ = 0;
  double view_x_ = 0, view_y_ = 0, view_w_ = 0, view_h_ = 0;
  bool croppable_ = false;
  bool plain_root_ = false;  // the root sets nothing on its shapes (opacity and the like)
  size_t root_begin_ = 0, root_open_end_ = 0;
  std::string root_attributes_;  // the root's attributes other than its size, viewBox and aspect rule

  mutable std::once_flag scanned_;
  mutable std::vector<Node> nodes_;     // [0] is the root, once scanned
  mutable std::vector<size_t> covers_;  // the nodes that cover, in document order
  mutable std::vector<Box> opaque_;     // their boxes in root pixels
};

}  // namespace eng
