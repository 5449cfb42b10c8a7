#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace artgen {

// Checks an SVG against what the game's rasteriser (nanosvg) draws correctly: only the supported elements,
// a root with width and height in pixels and a matching viewBox, gradients in percentages. Returns the
// problems found, empty when the picture is fine.
std::vector<std::string> validate_svg(std::string_view text);

struct SvgSize {
  int width = 0, height = 0;
};
SvgSize svg_size(std::string_view text);

}  // namespace artgen
