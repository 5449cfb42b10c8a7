#include "engine/backend/sdl/svg_document.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "tests/support/rgba_picture.h"

namespace eng {
namespace {

// Root pixels are half the user units (the viewBox is twice the size), so the mapping between them shows.
const char* const kScene = R"svg(<?xml version="1.0"?>
<!-- a comment with <rect id="in_comment"/> inside -->
<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 200 100" preserveAspectRatio="xMidYMid">
<defs><linearGradient id="shade"><stop offset="0" stop-color="#fff"/></linearGradient></defs>
<rect id="left" x="0" y="0" width="20" height="20" fill="#f00"/>
<circle id="right" cx="180" cy="80" r="10"/>
<g transform="translate(100 0) scale(0.5)"><rect id="moved" x="0" y="0" width="40" height="40"/></g>
<path id="relative" d="m150 10 l10 0 l0 10 z"/>
<path id="arc" d="M40 90 a30 30 0 0 1 0.5 0"/>
<line id="thick" x1="100" y1="60" x2="100" y2="60" stroke="#000" stroke-width="20"/>
<g id="holder"><rect id="far" x="190" y="0" width="5" height="5"/></g>
<rect id="unknown_units" x="10%" y="0" width="5" height="5"/>
</svg>)svg";

const char* const kShapes[] = {"left", "right", "moved", "relative", "arc", "thick", "far", "unknown_units"};

std::set<std::string> shapes_in(const std::string& text) {
  std::set<std::string> found;
  for (const char* id : kShapes)
    if (text.find(std::string("id=\"") + id + "\"") != std::string::npos) found.insert(id);
  return found;
}

TEST(SvgDocument, RegionKeepsTheShapesNearItWithTheirGroupsAndEverythingItCannotPlace) {
  const SvgDocument doc(kScene);
  ASSERT_TRUE(doc.croppable());
  EXPECT_EQ(doc.width(), 100);
  EXPECT_EQ(doc.height(), 50);
  struct Case {
    const char* name;
    float x0, y0, x1, y1;  // root pixels: user units are twice these
    std::set<std::string> kept;
  };
  const Case cases[] = {
      {"top left corner", 0, 0, 12, 12, {"left", "unknown_units"}},
      // The translated and scaled group, and the line whose thick stroke reaches up to y 20.
      {"top middle", 50, 0, 62, 12, {"moved", "thick", "unknown_units"}},
      // The relative path, the circle, and a group that keeps its one shape.
      {"right side", 72, 0, 100, 50, {"right", "relative", "far", "unknown_units"}},
      // An arc with a tiny chord and radius 30 bulges up to 60 units from its start.
      {"above the arc's start", 10, 20, 20, 30, {"arc", "unknown_units"}},
      {"everything",
       0,
       0,
       100,
       50,
       {"left", "right", "moved", "relative", "arc", "thick", "far", "unknown_units"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t kept = 0;
    const std::string text = doc.region(c.x0, c.y0, c.x1, c.y1, 0, &kept);
    EXPECT_EQ(shapes_in(text), c.kept);
    EXPECT_EQ(kept, c.kept.size());
    EXPECT_NE(text.find("<linearGradient id=\"shade\">"), std::string::npos);  // not a shape: always kept
    EXPECT_EQ(text.find("in_comment"), std::string::npos);
    EXPECT_EQ(text.find("preserveAspectRatio"), std::string::npos);
    EXPECT_NE(text.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_EQ(text.find("id=\"holder\"") != std::string::npos, c.kept.count("far") == 1);  // no empty group
  }
  const std::string corner = doc.region(0, 0, 12, 12, 0);
  EXPECT_NE(corner.find("width=\"12\" height=\"12\" viewBox=\"0 0 24 24\""), std::string::npos) << corner;
  // A margin reaches the shapes just outside.
  EXPECT_EQ(shapes_in(doc.region(12, 0, 20, 10, 2)), (std::set<std::string>{"left", "unknown_units"}));
  EXPECT_EQ(shapes_in(doc.region(12, 0, 20, 10, 0)), (std::set<std::string>{"unknown_units"}));
}

TEST(SvgDocument, OnlyARootWithItsSizeInPixelsAndAMatchingViewBoxCanBeCut) {
  struct Case {
    const char* svg;
    bool croppable;
    float width, height;
  };
  const Case cases[] = {
      {"<svg width=\"100\" height=\"50\" viewBox=\"0 0 200 100\"></svg>", true, 100, 50},
      {"<svg viewBox=\"5 5 30 20\"></svg>", true, 30, 20},  // the size is the viewBox's
      {"<svg width=\"100px\" height=\"50px\"></svg>", true, 100, 50},
      {"<svg width=\"100\" height=\"100\" viewBox=\"0 0 200 100\"></svg>", false, 100, 100},
      {"<svg width=\"10\" height=\"10\" transform=\"scale(2)\"></svg>", false, 10, 10},
      {"<svg width=\"50%\" height=\"20\"></svg>", false, 0, 0},
      {"<svg width=\"10mm\" height=\"10mm\"></svg>", false, 0, 0},
      {"<svg></svg>", false, 0, 0},
      {"<html><svg width=\"1\" height=\"1\"></svg></html>", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    const SvgDocument doc(c.svg);
    EXPECT_EQ(doc.croppable(), c.croppable);
    EXPECT_EQ(doc.width(), c.width);
    EXPECT_EQ(doc.height(), c.height);
    if (!c.croppable) {
      EXPECT_EQ(doc.region(0, 0, 1, 1, 0), c.svg);  // what cannot be cut stays whole
    }
  }
}

TEST(SvgDocument, ShapesItCannotReadAreKept) {
  const SvgDocument doc(
      "<svg width=\"100\" height=\"100\">"
      "<path id=\"bad_path\" d=\"M10 10 L 20\"/>"
      "<g transform=\"spin(3)\"><rect id=\"bad_transform\" width=\"1\" height=\"1\"/></g>"
      "<rect id=\"em_stroke\" width=\"1\" height=\"1\" style=\"stroke-width: 2em\"/>"
      "<rect id=\"plain\" width=\"1\" height=\"1\"/>"
      "</svg>");
  const std::string text = doc.region(50, 50, 60, 60, 0);
  EXPECT_NE(text.find("bad_path"), std::string::npos);
  EXPECT_NE(text.find("bad_transform"), std::string::npos);
  EXPECT_NE(text.find("em_stroke"), std::string::npos);
  EXPECT_EQ(text.find("plain"), std::string::npos);
  // An unclosed element leaves the document uncut.
  const SvgDocument broken(
      "<svg width=\"100\" height=\"100\"><g><rect id=\"plain\" width=\"1\" height=\"1\"/>");
  EXPECT_NE(broken.region(50, 50, 60, 60, 0).find("plain"), std::string::npos);
}

using Pixels = test::RgbaPicture;

Pixels rasterise(const std::string& text, int width, int height) {
  return test::rasterise_svg(text, width, height);
}

// The pieces rasterised one by one join into the whole picture: the same pixels up to the rasteriser's
// float rounding (a level or so), with no seam along their edges.
TEST(SvgDocument, RegionsRasteriseToTheirPartOfTheWholePicture) {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"200\" viewBox=\"0 0 640 200\">"
      "<rect width=\"640\" height=\"200\" fill=\"#aee3ff\"/>"
      "<path d=\"M0 140 Q160 60 320 140 T640 140 V200 H0 Z\" fill=\"#7cc576\"/>"
      "<g transform=\"translate(300 20) scale(1.5)\"><circle cx=\"20\" cy=\"20\" r=\"17.3\" fill=\"#ffe066\" "
      "stroke=\"#e0a000\" stroke-width=\"3\"/></g>";
  for (int i = 0; i < 12; ++i)
    svg += "<rect x=\"" + std::to_string(13 + i * 51) +
           ".4\" y=\"150.7\" width=\"23\" height=\"9\" rx=\"3\" "
           "fill=\"#ffffff\" fill-opacity=\"0.8\"/>";
  svg += "<line x1=\"0\" y1=\"103\" x2=\"640\" y2=\"97\" stroke=\"#333\" stroke-width=\"2.5\"/></svg>";
  const SvgDocument doc(svg);
  constexpr int kWidth = 448, kHeight = 140, kTile = 64;  // scale 0.7: tiles fall between whole pixels
  const float scale = 0.7f;
  const Pixels whole = rasterise(svg, kWidth, kHeight);
  ASSERT_EQ(whole.width, kWidth);
  ASSERT_EQ(whole.height, kHeight);
  int worst = 0;
  for (int ty = 0; ty < kHeight; ty += kTile)
    for (int tx = 0; tx < kWidth; tx += kTile) {
      const int w = std::min(kTile, kWidth - tx), h = std::min(kTile, kHeight - ty);
      const std::string part =
          doc.region(tx / scale, ty / scale, (tx + w) / scale, (ty + h) / scale, 2 / scale);
      const Pixels piece = rasterise(part, w, h);
      ASSERT_GE(piece.width, w);
      ASSERT_GE(piece.height, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < 4; ++c) {
            const int d = std::abs(piece.at(x, y)[c] - whole.at(tx + x, ty + y)[c]);
            worst = std::max(worst, d);
          }
    }
  EXPECT_LE(worst, 3);
}

// A sky as the art draws it: gradient bands stacked from their top down to one bottom edge (by default their
// left edges between pixels; `edge_to_edge` lays them over the picture's whole width), clouds over them, a
// ground rectangle below and a hut on it. Tiles leave out or cut short what is painted over and still
// rasterise to exactly the same pixels as with every shape kept. `plain` writes every rectangle in a form
// that paints the same but is never taken for a cover (an explicit fill-opacity="1").
std::string layered_sky(bool plain, bool edge_to_edge = false) {
  const std::string keep = plain ? " fill-opacity=\"1\"" : "";
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">"
      "<g stroke=\"none\" stroke-linecap=\"round\">";
  for (int i = 0; i < 30; ++i) {
    const double y = 10 + i * 6.3;
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02xff", 40 + i * 5, 120 + i * 3);
    svg += "<rect id=\"band" + std::to_string(i) + "\" x=\"" + (edge_to_edge ? "0" : "0.5") + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + (edge_to_edge ? "400" : "399") + "\" height=\"" +
           std::to_string(220 - y) + "\" fill=\"" + colour + "\"" + keep + "/>";
  }
  svg += "</g>";
  svg += "<circle cx=\"90\" cy=\"60\" r=\"31.7\" fill=\"#ffffff\"/>";
  svg += "<rect x=\"150\" y=\"40\" width=\"80\" height=\"30\" rx=\"15\" fill=\"#ffffff\"/>";  // rounded
  svg += "<g fill-opacity=\"0.5\"><rect x=\"0\" y=\"100\" width=\"400\" height=\"40\" fill=\"#ff0000\"/></g>";
  // The ground, placed by its group's move and scale.
  svg +=
      "<g transform=\"translate(0 235) scale(2 1)\"><rect id=\"ground\" x=\"-5\" y=\"0\" width=\"210\" "
      "height=\"130\" fill=\"#5a9e3c\"" +
      keep + "/></g>";
  svg +=
      "<rect x=\"250.5\" y=\"250.2\" width=\"40\" height=\"30\" fill=\"#a0522d\" stroke=\"#333\" "
      "stroke-width=\"2\"" +
      keep + "/>";
  return svg + "</svg>";
}

// Every tile of the picture at scale 0.7 (tiles fall between whole pixels, the last ones stop at the
// picture's edge) rasterises to exactly the pixels of the same tile with every shape kept.
void expect_tiles_as_with_every_shape(const SvgDocument& doc, const SvgDocument& plain) {
  constexpr int kWidth = 280, kHeight = 210, kTile = 32;
  const float scale = 0.7f;
  for (int ty = 0; ty < kHeight; ty += kTile)
    for (int tx = 0; tx < kWidth; tx += kTile) {
      SCOPED_TRACE("tile at " + std::to_string(tx) + "," + std::to_string(ty));
      const int w = std::min(kTile, kWidth - tx), h = std::min(kTile, kHeight - ty);
      const float x0 = tx / scale, y0 = ty / scale, x1 = (tx + w) / scale, y1 = (ty + h) / scale;
      const std::string part = doc.region(x0, y0, x1, y1, 2 / scale);
      const std::string plain_part = plain.region(x0, y0, x1, y1, 2 / scale);
      const Pixels piece = rasterise(part, w, h), plain_piece = rasterise(plain_part, w, h);
      ASSERT_EQ(piece.width, plain_piece.width);
      ASSERT_EQ(piece.height, plain_piece.height);
      EXPECT_TRUE(piece.rgba == plain_piece.rgba);
    }
}

size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SvgDocument, ShapesPaintedOverArePassedOverWithoutChangingAPixel) {
  const std::string svg = layered_sky(false), plain_svg = layered_sky(true);
  const SvgDocument doc(svg), plain(plain_svg);
  expect_tiles_as_with_every_shape(doc, plain);

  // Amid the gradient only the bands from the last one that covers the whole tile on are left.
  size_t kept = 0, plain_kept = 0;
  const std::string middle = doc.region(100, 100, 140, 130, 2, &kept);
  plain.region(100, 100, 140, 130, 2, &plain_kept);
  EXPECT_EQ(occurrences(middle, "id=\"band0\""), 0u);
  EXPECT_LT(kept * 2, plain_kept);
  // Over the bands' common bottom edge each is cut short, its bottom edge kept as a strip.
  EXPECT_EQ(occurrences(doc.region(100, 200, 140, 230, 2), "id=\"band0\""), 2u);
  // Wholly under the ground only the ground and what lies on it are left; bands under nothing stay whole.
  const std::string ground = doc.region(100, 260, 140, 290, 2);
  EXPECT_EQ(occurrences(ground, "band"), 0u);
  EXPECT_EQ(occurrences(ground, "id=\"ground\""), 1u);
  const std::string top = doc.region(0, 0, 40, 12, 2);
  EXPECT_EQ(occurrences(top, "id=\"band0\" x=\"0.5\" y=\"10.000000\" width=\"399\" height=\"210.000000\""),
            1u)
      << top;
}

// Bands drawn from the picture's left edge to its right: their left edges blend no pixel, so the tiles at the
// picture's left edge cut them short as the tiles amid it do. At the right edge they stay whole: there the
// edge lands on the pixels' edge only up to float rounding.
TEST(SvgDocument, BandsFromTheLeftEdgeAreCutShortInTheLeftTilesToo) {
  const std::string svg = layered_sky(false, true), plain_svg = layered_sky(true, true);
  const SvgDocument doc(svg), plain(plain_svg);
  expect_tiles_as_with_every_shape(doc, plain);
  const std::string whole = "id=\"band0\" x=\"0\" y=\"10.000000\" width=\"400\" height=\"210.000000\"";
  for (const float x0 : {0.0f, 100.0f}) {
    SCOPED_TRACE("tile from x " + std::to_string(x0));
    const std::string over_bottom = doc.region(x0, 200, x0 + 40, 230, 2);
    EXPECT_EQ(occurrences(over_bottom, "id=\"band0\""), 2u)
        << over_bottom;  // cut short, and its bottom strip
    EXPECT_EQ(occurrences(over_bottom, whole), 0u);
  }
  EXPECT_EQ(occurrences(doc.region(360, 200, 400, 230, 2), whole), 1u);
}

// A region that shows one plain opaque rectangle alone is known to be its colour, pixel for pixel as the
// rasteriser paints it; anything else near, a stroke, or an attribute written twice, and it is not.
TEST(SvgDocument, ARegionUnderOnePlainRectangleAloneIsItsColour) {
  const std::string sky = layered_sky(false);
  const SvgDocument doc(sky);
  const std::optional<uint32_t> ground = doc.solid_colour(100, 260, 140, 290, 2);
  ASSERT_TRUE(ground.has_value());
  EXPECT_EQ(*ground, 0xFF5A9E3Cu);
  const Pixels pixels = rasterise(doc.region(100, 260, 140, 290, 2), 40, 30);
  ASSERT_GE(pixels.width, 40);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const uint8_t* p = pixels.at(x, y);
      ASSERT_EQ((uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2], *ground)
          << x << "," << y;
    }
  EXPECT_FALSE(doc.solid_colour(240, 260, 280, 290, 2).has_value());  // the hut stands there
  EXPECT_FALSE(doc.solid_colour(100, 100, 140, 130, 2).has_value());  // bands under a see-through red

  struct Case {
    const char* name;
    std::string body;
    std::optional<uint32_t> colour;
  };
  const Case cases[] = {
      {"short colour", "<rect width='100' height='100' fill='#aBc'/>", 0xFFAABBCCu},
      {"under a plain group",
       "<g transform='translate(-5 0)'><rect width='110' height='100' fill='#123456'/></g>", 0xFF123456u},
      {"stroked by its group", "<g stroke='#000'><rect width='100' height='100' fill='#123456'/></g>", {}},
      {"stroked itself", "<rect width='100' height='100' fill='#123456' stroke='#fff'/>", {}},
      {"height written twice", "<rect width='100' height='100' height='0' fill='#123456'/>", {}},
      {"a shape over it",
       "<rect width='100' height='100' fill='#123456'/><circle cx='50' cy='50' r='5'/>",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SvgDocument card("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>" + c.body +
                           "</svg>");
    EXPECT_EQ(card.solid_colour(40, 40, 60, 60, 2), c.colour);
  }
}

TEST(SvgDocument, OpaqueRectanglesAreThePlainOnesInRootPixels) {
  // Half a user unit per root pixel; only plain opaque rectangles count, moved by their groups.
  const SvgDocument doc(
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 50 25'>"
      "<rect x='10' y='5' width='20' height='10' fill='#102030'/>"
      "<g transform='translate(5 0)' stroke='#000'><rect width='4' height='4' fill='#fff'/></g>"
      "<rect width='9' height='9' rx='2' fill='#fff'/>"
      "<rect width='9' height='9' fill='#fff' fill-opacity='0.9'/>"
      "<rect width='9' height='9' fill='url(#g)'/>"
      "<g opacity='0.5'><rect width='9' height='9' fill='#fff'/></g>"
      "<defs><rect width='9' height='9' fill='#fff'/></defs>"
      "<g transform='rotate(10)'><rect width='9' height='9' fill='#fff'/></g>"
      "</svg>");
  const std::vector<SvgDocument::Box>& boxes = doc.opaque_rectangles();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_DOUBLE_EQ(boxes[0].x0, 20);
  EXPECT_DOUBLE_EQ(boxes[0].y0, 10);
  EXPECT_DOUBLE_EQ(boxes[0].x1, 60);
  EXPECT_DOUBLE_EQ(boxes[0].y1, 30);
  EXPECT_DOUBLE_EQ(boxes[1].x0, 10);
  EXPECT_DOUBLE_EQ(boxes[1].x1, 18);
  // A root that fades what it holds, or one that cannot be cut, says nothing.
  for (const char* root :
       {"<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' opacity='0.5'>",
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 5 10'>"})
    EXPECT_TRUE(SvgDocument(std::string(root) + "<rect width='9' height='9' fill='#fff'/></svg>")
                    .opaque_rectangles()
                    .empty())
        << root;
}

}  // namespace
}  // namespace eng
