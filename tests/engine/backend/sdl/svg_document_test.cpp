#include "engine/backend/sdl/svg_document.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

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

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
};

Pixels rasterise(const std::string& text, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  Pixels p;
  if (!surface) return p;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  p.width = rgba->w;
  p.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    p.rgba.insert(p.rgba.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return p;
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

}  // namespace
}  // namespace eng
