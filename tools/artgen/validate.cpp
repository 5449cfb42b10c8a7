/*
 * Reads SVG as flat text, one tag at a time, without building a tree of elements. validate_svg
 * walks from a '<' to the next '>' and gathers problems as it goes, so one pass can report
 * several; svg_size looks at just the first root tag. Both pull values out of a tag with attribute
 * and turn them into numbers with whole_pixels.
 */
#include "tools/artgen/validate.h"

#include <charconv>
#include <set>

namespace artgen {

namespace {

const std::set<std::string, std::less<>> kAllowed = {
    "svg",      "g",    "path", "rect",           "circle",         "ellipse", "polygon",
    "polyline", "line", "defs", "linearGradient", "radialGradient", "stop"};

// Returns a view into tag, so the text must outlive the result. A missing attribute and an empty
// one both give an empty view. The name must start the tag or follow whitespace, and be followed
// by = and a quote, so a search for width skips stroke-width.
std::string_view attribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const bool start = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t';
    const size_t eq = at + name.size();
    if (start && eq + 1 < tag.size() && tag[eq] == '=' && (tag[eq + 1] == '"' || tag[eq + 1] == '\'')) {
      const size_t end = tag.find(tag[eq + 1], eq + 2);
      if (end == std::string_view::npos) return {};
      return tag.substr(eq + 2, end - eq - 2);
    }
    at = eq;
  }
  return {};
}

// The whole value must be a positive integer with an optional px: 240 and 240px pass, 100% and 0
// do not. from_chars stores the leading digits first, so 12.5 returns false with 12 left in out.
bool whole_pixels(std::string_view v, int& out) {
  if (v.ends_with("px")) v.remove_suffix(2);
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && end == v.data() + v.size() && out > 0;
}

bool percent(std::string_view v) {
  return v.ends_with("%");
}

}  // namespace

SvgSize svg_size(std::string_view text) {
  SvgSize s;
  const size_t at = text.find("<svg");
  if (at == std::string_view::npos) return s;
  const size_t end = text.find('>', at);
  const std::string_view tag = text.substr(at, end - at);
  whole_pixels(attribute(tag, "width"), s.width);
  whole_pixels(attribute(tag, "height"), s.height);
  return s;
}

std::vector<std::string> validate_svg(std::string_view text) {
  std::vector<std::string> problems;
  bool root_seen = false;
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const size_t end = text.find('>', at);
    if (end == std::string_view::npos) {
      problems.push_back("unterminated tag");
      break;
    }
    std::string_view tag = text.substr(at + 1, end - at - 1);
    at = end + 1;
    if (tag.starts_with("/") || tag.starts_with("?") || tag.starts_with("!")) continue;
    const size_t name_end = tag.find_first_of(" \n\t/");
    const std::string_view name = tag.substr(0, name_end);
    if (!kAllowed.contains(name)) {
      problems.push_back("element <" + std::string(name) + "> is not drawn by the game");
      continue;
    }
    if (name == "svg") {
      if (root_seen) problems.push_back("nested <svg>");
      root_seen = true;
      int w = 0, h = 0;
      if (!whole_pixels(attribute(tag, "width"), w)) problems.push_back("root width is not in pixels");
      if (!whole_pixels(attribute(tag, "height"), h)) problems.push_back("root height is not in pixels");
      // Compared as exact text: 240 by 160 needs 0 0 240 160 with single spaces. A missing width
      // leaves w at 0.
      const std::string want = "0 0 " + std::to_string(w) + " " + std::to_string(h);
      if (attribute(tag, "viewBox") != want) problems.push_back("viewBox does not match width and height");
    } else if (!root_seen) {
      problems.push_back("content before the <svg> root");
    }
    if (name == "linearGradient" || name == "radialGradient") {
      if (attribute(tag, "gradientUnits") == "userSpaceOnUse")
        problems.push_back("gradient in user space units");
      for (const char* a : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        const std::string_view v = attribute(tag, a);
        // An absent coordinate keeps its SVG default and is accepted; a bare 0.5 is reported.
        if (!v.empty() && !percent(v))
          problems.push_back(std::string("gradient ") + a + " is not a percentage");
      }
    }
    if (tag.find("xlink:href") != std::string_view::npos || tag.find(" href=") != std::string_view::npos)
      problems.push_back("references to other elements are not drawn");
  }
  if (!root_seen) problems.push_back("no <svg> root");
  return problems;
}

}  // namespace artgen
