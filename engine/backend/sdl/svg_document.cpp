#include "engine/backend/sdl/svg_document.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>

namespace eng {

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void skip_separators(std::string_view s, size_t& i) {
  while (i < s.size() && (is_space(s[i]) || s[i] == ',')) ++i;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A number as SVG writes them: sign, digits, fraction, exponent ("-1.5e3", ".5", "2."). Leading separators
// are skipped.
bool read_number(std::string_view s, size_t& i, double& out) {
  skip_separators(s, i);
  const size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false;
  while (i < s.size() && is_digit(s[i])) ++i, digits = true;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, digits = true;
  }
  if (!digits) {
    i = start;
    return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && is_digit(s[j])) {
      while (j < s.size() && is_digit(s[j])) ++j;
      i = j;
    }
  }
  const char* first = s.data() + start + (s[start] == '+' ? 1 : 0);
  return std::from_chars(first, s.data() + i, out).ec == std::errc();
}

// An arc flag: a single 0 or 1, which may be written without a separator ("a5 5 0 0110 10").
bool read_flag(std::string_view s, size_t& i, double& out) {
  skip_separators(s, i);
  if (i >= s.size() || (s[i] != '0' && s[i] != '1')) return false;
  out = s[i++] == '1';
  return true;
}

// A length in user units: a plain number, or one in px.
bool read_length(std::string_view s, double& out) {
  size_t i = 0;
  if (!read_number(s, i, out)) return false;
  if (s.substr(i, 2) == "px") i += 2;
  while (i < s.size() && is_space(s[i])) ++i;
  return i == s.size();
}

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
  Matrix operator*(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
  }
};

// A transform list: matrix, translate, scale, rotate, skewX and skewY, applied right to left.
bool read_transform(std::string_view s, Matrix& out) {
  Matrix m;
  size_t i = 0;
  for (;;) {
    skip_separators(s, i);
    if (i >= s.size()) break;
    const size_t name_start = i;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    const std::string_view name = s.substr(name_start, i - name_start);
    while (i < s.size() && is_space(s[i])) ++i;
    if (i >= s.size() || s[i] != '(') return false;
    ++i;
    double v[6];
    int n = 0;
    while (n < 6 && read_number(s, i, v[n])) ++n;
    skip_separators(s, i);
    if (i >= s.size() || s[i] != ')') return false;
    ++i;
    Matrix t;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    if (name == "matrix" && n == 6) {
      t = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (name == "translate" && (n == 1 || n == 2)) {
      t.e = v[0];
      t.f = n == 2 ? v[1] : 0;
    } else if (name == "scale" && (n == 1 || n == 2)) {
      t.a = v[0];
      t.d = n == 2 ? v[1] : v[0];
    } else if (name == "rotate" && (n == 1 || n == 3)) {
      const double cs = std::cos(v[0] * kRad), sn = std::sin(v[0] * kRad);
      t = {cs, sn, -sn, cs, 0, 0};
      if (n == 3) t = Matrix{1, 0, 0, 1, v[1], v[2]} * t * Matrix{1, 0, 0, 1, -v[1], -v[2]};
    } else if (name == "skewX" && n == 1) {
      t.c = std::tan(v[0] * kRad);
    } else if (name == "skewY" && n == 1) {
      t.b = std::tan(v[0] * kRad);
    } else {
      return false;
    }
    m = m * t;
  }
  out = m;
  return true;
}

struct Bounds {
  SvgDocument::Box box{1, 1, 0, 0};
  bool any = false;
  void add(double x, double y) {
    if (!any) {
      box = {x, y, x, y};
      any = true;
      return;
    }
    box.x0 = std::min(box.x0, x);
    box.y0 = std::min(box.y0, y);
    box.x1 = std::max(box.x1, x);
    box.y1 = std::max(box.y1, y);
  }
};

// The box of a path's points and control points, which holds every curve; an arc is held by the circle
// of its larger (scaled-up) radius around its start.
bool path_bounds(std::string_view d, Bounds& out) {
  double x = 0, y = 0, start_x = 0, start_y = 0;
  double ctrl_x = 0, ctrl_y = 0;  // the previous curve's last control point, for S and T
  char previous = 0, command = 0;
  size_t i = 0;
  for (;;) {
    skip_separators(d, i);
    if (i >= d.size()) break;
    if (std::isalpha(static_cast<unsigned char>(d[i]))) {
      command = d[i++];
      if (command == 'Z' || command == 'z') {
        x = start_x;
        y = start_y;
        previous = command;
        continue;
      }
    } else if (command == 0 || command == 'Z' || command == 'z') {
      return false;
    }
    const bool rel = std::islower(static_cast<unsigned char>(command));
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    double v[7];
    auto numbers = [&](int n) {
      for (int k = 0; k < n; ++k)
        if (!read_number(d, i, v[k])) return false;
      return true;
    };
    const double ox = rel ? x : 0, oy = rel ? y : 0;
    switch (upper) {
      case 'M':
      case 'L':
        if (!numbers(2)) return false;
        x = ox + v[0];
        y = oy + v[1];
        if (upper == 'M') start_x = x, start_y = y;
        break;
      case 'H':
        if (!numbers(1)) return false;
        x = ox + v[0];
        break;
      case 'V':
        if (!numbers(1)) return false;
        y = oy + v[0];
        break;
      case 'C':
        if (!numbers(6)) return false;
        out.add(ox + v[0], oy + v[1]);
        ctrl_x = ox + v[2];
        ctrl_y = oy + v[3];
        out.add(ctrl_x, ctrl_y);
        x = ox + v[4];
        y = oy + v[5];
        break;
      case 'S': {
        if (!numbers(4)) return false;
        const bool follows = previous == 'C' || previous == 'S';
        out.add(follows ? 2 * x - ctrl_x : x, follows ? 2 * y - ctrl_y : y);
        ctrl_x = ox + v[0];
        ctrl_y = oy + v[1];
        out.add(ctrl_x, ctrl_y);
        x = ox + v[2];
        y = oy + v[3];
        break;
      }
      case 'Q':
        if (!numbers(4)) return false;
        ctrl_x = ox + v[0];
        ctrl_y = oy + v[1];
        out.add(ctrl_x, ctrl_y);
        x = ox + v[2];
        y = oy + v[3];
        break;
      case 'T': {
        if (!numbers(2)) return false;
        const bool follows = previous == 'Q' || previous == 'T';
        ctrl_x = follows ? 2 * x - ctrl_x : x;
        ctrl_y = follows ? 2 * y - ctrl_y : y;
        out.add(ctrl_x, ctrl_y);
        x = ox + v[0];
        y = oy + v[1];
        break;
      }
      case 'A': {
        if (!numbers(3) || !read_flag(d, i, v[3]) || !read_flag(d, i, v[4]) || !read_number(d, i, v[5]) ||
            !read_number(d, i, v[6]))
          return false;
        const double ex = ox + v[5], ey = oy + v[6];
        double rx = std::fabs(v[0]), ry = std::fabs(v[1]);
        if (rx > 0 && ry > 0) {
          // Radii too small for the chord are scaled up until it fits, as the rasteriser does.
          const double phi = v[2] * 3.14159265358979323846 / 180.0;
          const double hx = (x - ex) / 2, hy = (y - ey) / 2;
          const double px = std::cos(phi) * hx + std::sin(phi) * hy;
          const double py = -std::sin(phi) * hx + std::cos(phi) * hy;
          const double lambda = px * px / (rx * rx) + py * py / (ry * ry);
          const double grow = lambda > 1 ? std::sqrt(lambda) : 1;
          const double reach = 2 * std::max(rx, ry) * grow * 1.0001;
          out.add(x - reach, y - reach);
          out.add(x + reach, y + reach);
        }
        x = ex;
        y = ey;
        break;
      }
      default:
        return false;
    }
    out.add(x, y);
    previous = upper;
    if (command == 'M') command = 'L';
    if (command == 'm') command = 'l';
  }
  return true;
}

struct Attributes {
  std::vector<std::pair<std::string_view, std::string_view>> list;
  std::string_view get(std::string_view name) const {
    for (const auto& [n, v] : list)
      if (n == name) return v;
    return {};
  }
  bool has(std::string_view name) const {
    for (const auto& [n, v] : list)
      if (n == name) return true;
    return false;
  }
  // Whether a name comes twice: get() reads the first, the rasteriser the last.
  bool repeats() const {
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j)
        if (list[i].first == list[j].first) return true;
    return false;
  }
};

// The name and attributes of an opening tag ("<name a='1' b="2"/>").
std::string_view read_tag(std::string_view tag, Attributes& attributes) {
  size_t i = 1;
  while (i < tag.size() && !is_space(tag[i]) && tag[i] != '>' && tag[i] != '/') ++i;
  const std::string_view name = tag.substr(1, i - 1);
  for (;;) {
    while (i < tag.size() && is_space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] == '>' || tag[i] == '/') break;
    const size_t name_start = i;
    while (i < tag.size() && tag[i] != '=' && !is_space(tag[i]) && tag[i] != '>') ++i;
    const std::string_view attribute = tag.substr(name_start, i - name_start);
    while (i < tag.size() && is_space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && is_space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) break;
    const char quote = tag[i++];
    const size_t value_start = i;
    while (i < tag.size() && tag[i] != quote) ++i;
    attributes.list.emplace_back(attribute, tag.substr(value_start, i - value_start));
    ++i;
  }
  return name;
}

// A property from a style attribute ("fill:#fff; stroke-width: 2").
std::string_view style_property(std::string_view style, std::string_view name) {
  size_t i = 0;
  while (i < style.size()) {
    size_t end = style.find(';', i);
    if (end == std::string_view::npos) end = style.size();
    std::string_view item = style.substr(i, end - i);
    const size_t colon = item.find(':');
    if (colon != std::string_view::npos) {
      std::string_view key = item.substr(0, colon), value = item.substr(colon + 1);
      while (!key.empty() && is_space(key.front())) key.remove_prefix(1);
      while (!key.empty() && is_space(key.back())) key.remove_suffix(1);
      while (!value.empty() && is_space(value.front())) value.remove_prefix(1);
      while (!value.empty() && is_space(value.back())) value.remove_suffix(1);
      if (key == name) return value;
    }
    i = end + 1;
  }
  return {};
}

// Where a tag that starts at `begin` ends (past its '>'), skipping '>' inside quoted values.
size_t tag_end(const std::string& text, size_t begin) {
  char quote = 0;
  for (size_t i = begin + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string::npos;
}

// The local box of a shape (before its stroke), or false when its geometry cannot be read.
bool shape_bounds(std::string_view name, const Attributes& a, Bounds& out) {
  auto length = [&](std::string_view attribute, double& v) {
    const std::string_view s = a.get(attribute);
    if (s.empty()) {
      v = 0;
      return true;
    }
    return read_length(s, v);
  };
  if (name == "path") return path_bounds(a.get("d"), out);
  if (name == "rect") {
    double x, y, w, h;
    if (!length("x", x) || !length("y", y) || !length("width", w) || !length("height", h)) return false;
    out.add(x, y);
    out.add(x + w, y + h);
    return true;
  }
  if (name == "circle" || name == "ellipse") {
    double cx, cy, rx, ry;
    if (!length("cx", cx) || !length("cy", cy)) return false;
    if (name == "circle") {
      if (!length("r", rx)) return false;
      ry = rx;
    } else if (!length("rx", rx) || !length("ry", ry)) {
      return false;
    }
    out.add(cx - rx, cy - ry);
    out.add(cx + rx, cy + ry);
    return true;
  }
  if (name == "line") {
    double x1, y1, x2, y2;
    if (!length("x1", x1) || !length("y1", y1) || !length("x2", x2) || !length("y2", y2)) return false;
    out.add(x1, y1);
    out.add(x2, y2);
    return true;
  }
  if (name == "polygon" || name == "polyline") {
    const std::string_view points = a.get("points");
    size_t i = 0;
    double x, y;
    while (read_number(points, i, x) && read_number(points, i, y)) out.add(x, y);
    skip_separators(points, i);
    return i == points.size() || read_number(points, i, x);  // an odd last number is ignored
  }
  return false;
}

bool is_shape(std::string_view name) {
  return name == "path" || name == "rect" || name == "circle" || name == "ellipse" || name == "line" ||
         name == "polygon" || name == "polyline";
}

// Attributes that change nothing of how a rectangle under them is filled: a group or rectangle that has
// only these can paint its rectangle over whatever lies beneath.
bool keeps_fill(std::string_view attribute) {
  return attribute == "transform" || attribute == "stroke" || attribute == "stroke-width" ||
         attribute == "stroke-opacity" || attribute == "stroke-linecap" || attribute == "stroke-linejoin" ||
         attribute == "fill" || attribute == "id";
}

// Whether two boxes meet, edges included: a shape's box and the region it might be drawn into.
bool touches(const SvgDocument::Box& a, const SvgDocument::Box& b) {
  return a.x1 >= b.x0 && a.x0 <= b.x1 && a.y1 >= b.y0 && a.y0 <= b.y1;
}

// "#rgb" or "#rrggbb": one opaque colour.
bool opaque_colour(std::string_view fill) {
  if (fill.size() != 4 && fill.size() != 7) return false;
  if (fill[0] != '#') return false;
  return std::all_of(fill.begin() + 1, fill.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The colour of an opaque_colour() as the rasteriser paints it, 0xAARRGGBB.
uint32_t argb_of(std::string_view fill) {
  auto digit = [&](size_t i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(fill[i])));
    return static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
  };
  uint32_t argb = 0xFF000000u;
  for (int channel = 0; channel < 3; ++channel) {
    const uint32_t v =
        fill.size() == 4 ? digit(1 + channel) * 17 : digit(1 + 2 * channel) * 16 + digit(2 + 2 * channel);
    argb |= v << (16 - 8 * channel);
  }
  return argb;
}

std::string svg_number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  return buffer;
}

}  // namespace

SvgDocument::SvgDocument(std::string text) : text_(std::move(text)) {
  read_root();
}

void SvgDocument::read_root() {
  // The first element: past the XML declaration, comments and a doctype.
  size_t i = 0;
  for (;;) {
    i = text_.find('<', i);
    if (i == std::string::npos) return;
    if (text_.compare(i, 4, "<!--") == 0) {
      const size_t end = text_.find("-->", i);
      if (end == std::string::npos) return;
      i = end + 3;
    } else if (text_.compare(i, 2, "<?") == 0 || text_.compare(i, 2, "<!") == 0) {
      i = tag_end(text_, i);
      if (i == std::string::npos) return;
    } else {
      break;
    }
  }
  const size_t end = tag_end(text_, i);
  if (end == std::string::npos || text_[end - 2] == '/') return;
  Attributes a;
  if (read_tag(std::string_view(text_).substr(i, end - i), a) != "svg") return;
  root_begin_ = i;
  root_open_end_ = end;

  double w = 0, h = 0;
  const bool has_w = a.has("width"), has_h = a.has("height");
  const bool good_w = !has_w || read_length(a.get("width"), w);
  const bool good_h = !has_h || read_length(a.get("height"), h);
  bool has_view = false;
  if (a.has("viewBox")) {
    const std::string_view box = a.get("viewBox");
    size_t k = 0;
    has_view = read_number(box, k, view_x_) && read_number(box, k, view_y_) && read_number(box, k, view_w_) &&
               read_number(box, k, view_h_) && view_w_ > 0 && view_h_ > 0;
    if (!has_view) return;
  }
  // As the rasteriser reads it: a missing size is the viewBox's.
  if (!has_w && has_view) w = view_w_;
  if (!has_h && has_view) h = view_h_;
  if (!good_w || !good_h || w <= 0 || h <= 0) return;
  width_ = static_cast<float>(w);
  height_ = static_cast<float>(h);
  if (!has_view) {
    view_x_ = view_y_ = 0;
    view_w_ = w;
    view_h_ = h;
  }
  const double aspect = w / h, view_aspect = view_w_ / view_h_;
  croppable_ = std::fabs(aspect - view_aspect) <= 1e-4 * aspect && !a.has("transform");
  plain_root_ = std::all_of(a.list.begin(), a.list.end(), [](const auto& attribute) {
    const std::string_view name = attribute.first;
    return name == "xmlns" || name == "width" || name == "height" || name == "viewBox" ||
           name == "preserveAspectRatio" || name == "version" || name == "id";
  });

  for (const auto& [name, value] : a.list) {
    if (name == "width" || name == "height" || name == "viewBox" || name == "preserveAspectRatio" ||
        name == "x" || name == "y")
      continue;
    const char quote = value.find('"') == std::string_view::npos ? '"' : '\'';
    root_attributes_ += ' ';
    root_attributes_ += name;
    root_attributes_ += '=';
    root_attributes_ += quote;
    root_attributes_ += value;
    root_attributes_ += quote;
  }
}

void SvgDocument::scan() const {
  struct State {
    Matrix matrix;
    bool placed = true;  // false under a transform that could not be read
    double stroke_width = 1;
    bool plain = true;     // only under groups that leave a rectangle's fill as it is
    bool stroked = false;  // shapes get a stroke (from their own attribute or a group's)
    bool repeats = false;  // some attribute on the way down comes twice
  };
  std::vector<Node> nodes;
  Node root;
  root.kind = Node::Kind::Group;
  root.open_begin = root_begin_;
  root.open_end = root_open_end_;
  nodes.push_back(root);
  std::vector<size_t> open{0};
  std::vector<size_t> covers;
  std::vector<State> states{State{}};
  states.back().plain = plain_root_;

  size_t i = root_open_end_;
  while (!open.empty()) {
    i = text_.find('<', i);
    if (i == std::string::npos) return;  // unclosed: left uncut
    if (text_.compare(i, 4, "<!--") == 0) {
      const size_t end = text_.find("-->", i);
      if (end == std::string::npos) return;
      i = end + 3;
      continue;
    }
    if (text_.compare(i, 9, "<![CDATA[") == 0) {
      const size_t end = text_.find("]]>", i);
      if (end == std::string::npos) return;
      i = end + 3;
      continue;
    }
    const size_t end = tag_end(text_, i);
    if (end == std::string::npos) return;
    if (text_[i + 1] == '?' || text_[i + 1] == '!') {
      i = end;
      continue;
    }
    if (text_[i + 1] == '/') {
      Node& closed = nodes[open.back()];
      closed.close_begin = i;
      closed.close_end = end;
      open.pop_back();
      states.pop_back();
      i = end;
      continue;
    }

    Attributes a;
    const std::string_view name = read_tag(std::string_view(text_).substr(i, end - i), a);
    const bool self_closing = text_[end - 2] == '/';
    State state = states.back();
    if (a.has("transform")) {
      Matrix own;
      if (read_transform(a.get("transform"), own))
        state.matrix = state.matrix * own;
      else
        state.placed = false;
    }
    std::string_view stroke = a.get("stroke-width");
    if (stroke.empty()) stroke = style_property(a.get("style"), "stroke-width");
    if (!stroke.empty()) {
      double w;
      if (read_length(stroke, w))
        state.stroke_width = std::fabs(w);
      else
        state.placed = false;  // a stroke in other units: its reach is unknown
    }

    if (a.has("stroke")) state.stroked = a.get("stroke") != "none";
    state.repeats = state.repeats || a.repeats();
    const bool plain_parent = state.plain;
    state.plain = state.plain && name == "g" && std::all_of(a.list.begin(), a.list.end(), [](const auto& at) {
                    return keeps_fill(at.first);
                  });

    Node node;
    node.open_begin = i;
    node.open_end = end;
    node.close_begin = node.close_end = end;
    if (name == "g") {
      node.kind = Node::Kind::Group;
    } else if (is_shape(name)) {
      node.kind = Node::Kind::Shape;
      Bounds local;
      if (state.placed && shape_bounds(name, a, local) && local.any) {
        // The stroke reaches half its width out, a miter join (limit 4) up to twice its width.
        const double reach = 2 * state.stroke_width;
        const SvgDocument::Box b{local.box.x0 - reach, local.box.y0 - reach, local.box.x1 + reach,
                                 local.box.y1 + reach};
        const Matrix& m = state.matrix;
        Bounds world;
        for (const auto& [x, y] : {std::pair{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}})
          world.add(m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f);
        node.box = world.box;
        node.bounded = std::isfinite(node.box.x0) && std::isfinite(node.box.y0) &&
                       std::isfinite(node.box.x1) && std::isfinite(node.box.y1);
        // A rectangle turned by none of its transforms fills its box to the edge: its fill is the cover,
        // the stroke drawn over it aside.
        const bool plain = plain_parent && name == "rect" && opaque_colour(a.get("fill")) &&
                           std::all_of(a.list.begin(), a.list.end(), [](const auto& at) {
                             const std::string_view n = at.first;
                             return keeps_fill(n) || n == "x" || n == "y" || n == "width" || n == "height";
                           });
        if (node.bounded && plain && m.b == 0 && m.c == 0 && local.box.x1 > local.box.x0 &&
            local.box.y1 > local.box.y0) {
          const double x0 = m.a * local.box.x0 + m.e, x1 = m.a * local.box.x1 + m.e;
          const double y0 = m.d * local.box.y0 + m.f, y1 = m.d * local.box.y1 + m.f;
          node.covers = true;
          node.cover = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
          // Filled without rasterising, so read exactly as the rasteriser reads it: no attribute twice.
          node.solid = !state.stroked && !state.repeats;
          node.argb = argb_of(a.get("fill"));
          const std::string_view height = a.get("height");
          node.height_begin = static_cast<size_t>(height.data() - text_.data());
          node.height_end = node.height_begin + height.size();
          if (const std::string_view y = a.get("y"); !y.empty()) {
            node.y_begin = static_cast<size_t>(y.data() - text_.data());
            node.y_end = node.y_begin + y.size();
          }
          node.local_y = local.box.y0;
          node.scale_y = m.d;
          node.move_y = m.f;
        }
      }
    }
    const size_t index = nodes.size();
    if (node.covers) covers.push_back(index);
    nodes.push_back(node);
    nodes[open.back()].children.push_back(index);
    if (!self_closing) {
      open.push_back(index);
      states.push_back(state);
    }
    i = end;
  }
  nodes_ = std::move(nodes);
  covers_ = std::move(covers);
  const double kx = width_ / view_w_, ky = height_ / view_h_;  // root pixels per user unit
  for (const size_t c : covers_) {
    const Box& u = nodes_[c].cover;
    opaque_.push_back(
        {(u.x0 - view_x_) * kx, (u.y0 - view_y_) * ky, (u.x1 - view_x_) * kx, (u.y1 - view_y_) * ky});
  }
}

const std::vector<SvgDocument::Box>& SvgDocument::opaque_rectangles() const {
  if (croppable_) std::call_once(scanned_, [this] { scan(); });
  return opaque_;
}

size_t SvgDocument::first_visible(const Box& cull) const {
  for (auto it = covers_.rbegin(); it != covers_.rend(); ++it) {
    const Box& c = nodes_[*it].cover;
    if (c.x0 <= cull.x0 && c.y0 <= cull.y0 && c.x1 >= cull.x1 && c.y1 >= cull.y1) return *it;
  }
  return 0;
}

SvgDocument::Cut SvgDocument::cut_of(size_t index, const Box& cull, double margin_x, double margin_y,
                                     const std::vector<size_t>& near) const {
  const Box& s = nodes_[index].cover;
  // What a later cover must paint to hide a part of this one: its edges inside the box with a margin
  // beyond them, as their blended pixels would show through a cover whose edge lies on theirs. A left or top
  // edge on the picture's own, in a region that begins there (a band drawn edge to edge), lies exactly on the
  // first pixel's edge and blends none; the right and bottom ones land there only up to float rounding.
  const double left = cull.x0 + margin_x, top = cull.y0 + margin_y;
  const bool at_left = left <= view_x_ && s.x0 <= view_x_, at_top = top <= view_y_ && s.y0 <= view_y_;
  const double need_x0 = at_left ? left : s.x0 <= cull.x0 ? cull.x0 : s.x0 - margin_x;
  const double need_x1 = s.x1 >= cull.x1 ? cull.x1 : s.x1 + margin_x;
  const double need_y0 = at_top ? top : s.y0 <= cull.y0 ? cull.y0 : s.y0 - margin_y;
  const double need_y1 = s.y1 >= cull.y1 ? cull.y1 : s.y1 + margin_y;
  Cut cut;
  for (const size_t later : near) {
    if (later <= index) continue;
    const Box& c = nodes_[later].cover;
    if (c.x0 > need_x0 || c.x1 < need_x1 || c.y0 <= s.y0) {
      if (c.x0 <= need_x0 && c.x1 >= need_x1 && c.y0 <= need_y0 && c.y1 >= need_y1) {
        cut.hidden = true;
        return cut;
      }
      continue;
    }
    // Rows from a margin below its top edge are wholly its colour, down to a margin above its bottom.
    const double bottom = c.y0 + margin_y;
    if (bottom >= cut.bottom) continue;
    if (c.y1 >= need_y1) {
      cut = {false, bottom, false};
    } else if (c.y1 >= s.y1 && bottom < s.y1 - 2 * margin_y) {
      // Bottoms on one line (the bands of a gradient): the last rows blend each band in turn, so the
      // bottom edge stays, as a strip of its own under the cover.
      cut = {false, bottom, true};
    }
  }
  if (cut.bottom >= std::min(s.y1, cull.y1)) cut = {};
  return cut;
}

// Walks the tree with a stack of its own: a picture may nest groups deeper than a worker's stack would take.
bool SvgDocument::write_cut(const Node& node, const Cut& cut, double margin_y, std::string& out,
                            size_t& kept) const {
  if (cut.hidden) return true;
  if (cut.bottom == std::numeric_limits<double>::infinity() || node.scale_y <= 0) return false;
  const std::string_view tag(text_.data() + node.open_begin, node.close_end - node.open_begin);
  const size_t height_at = node.height_begin - node.open_begin,
               height_size = node.height_end - node.height_begin;
  auto with = [&](std::string_view y, std::string_view height) {
    std::string t(tag);
    // The later attribute first, so that the earlier one's place holds.
    const size_t y_at = node.y_begin - node.open_begin, y_size = node.y_end - node.y_begin;
    if (y.empty()) return t.replace(height_at, height_size, height);
    if (y_at > height_at) {
      t.replace(y_at, y_size, y);
      t.replace(height_at, height_size, height);
    } else {
      t.replace(height_at, height_size, height);
      t.replace(y_at, y_size, y);
    }
    return t;
  };
  std::string band;
  if (cut.band) {
    // The strip keeps the rectangle's bottom edge exactly: y + height in floats, as the rasteriser adds
    // them, gives the same number, or the rectangle stays whole.
    float y = 0, height = 0;
    const std::string_view y_text(text_.data() + node.y_begin, node.y_end - node.y_begin);
    const std::string_view height_text(text_.data() + node.height_begin, height_size);
    if (node.y_end == node.y_begin ||
        std::from_chars(y_text.data(), y_text.data() + y_text.size(), y).ec != std::errc() ||
        std::from_chars(height_text.data(), height_text.data() + height_text.size(), height).ec !=
            std::errc())
      return false;
    const float bottom = y + height;
    const float strip_y = bottom - static_cast<float>(2 * margin_y / node.scale_y);
    const float strip_height = bottom - strip_y;
    if (!(strip_y > y) || strip_y + strip_height != bottom) return false;
    band = with(svg_number(strip_y), svg_number(strip_height));
  }
  const double height = (cut.bottom - node.move_y) / node.scale_y - node.local_y;
  out += with({}, svg_number(height));
  out += band;
  kept += cut.band ? 2 : 1;
  return true;
}

void SvgDocument::emit(const Box& cull, double margin_x, double margin_y, std::string& out,
                       size_t& kept) const {
  struct Open {
    const Node* group;
    size_t next = 0;         // the next child to write
    size_t mark = 0;         // where the group's opening tag begins in `out`
    size_t inner = 0;        // where its content begins
    size_t kept_before = 0;  // shapes kept before it
  };
  const size_t first = first_visible(cull);
  std::vector<size_t> near;
  for (const size_t c : covers_)
    if (c >= first && touches(nodes_[c].cover, cull)) near.push_back(c);
  std::vector<Open> open{{&nodes_[0]}};
  while (!open.empty()) {
    Open& top = open.back();
    if (top.next == top.group->children.size()) {
      const Open done = top;
      open.pop_back();
      if (open.empty()) break;  // the root: region() writes its tags
      // A group that keeps none of its shapes is left out altogether.
      if (out.size() == done.inner && kept == done.kept_before)
        out.resize(done.mark);
      else
        out.append(text_, done.group->close_begin, done.group->close_end - done.group->close_begin);
      continue;
    }
    const size_t index = top.group->children[top.next++];
    const Node& node = nodes_[index];
    switch (node.kind) {
      case Node::Kind::Shape:
        if (index < first) break;  // painted over
        if (node.bounded && !touches(node.box, cull)) break;
        if (node.covers && near.size() > 1 &&
            write_cut(node, cut_of(index, cull, margin_x, margin_y, near), margin_y, out, kept))
          break;
        ++kept;
        out.append(text_, node.open_begin, node.close_end - node.open_begin);
        break;
      case Node::Kind::Group: {
        const size_t mark = out.size();
        out.append(text_, node.open_begin, node.open_end - node.open_begin);
        if (node.close_end == node.open_end) break;  // <g/>
        open.push_back({&node, 0, mark, out.size(), kept});
        break;
      }
      case Node::Kind::Other:
        out.append(text_, node.open_begin, node.close_end - node.open_begin);
        break;
    }
  }
}

SvgDocument::Box SvgDocument::cull_of(float x0, float y0, float x1, float y1, float margin) const {
  const double kx = view_w_ / width_, ky = view_h_ / height_;  // user units per root pixel
  const double ux = view_x_ + x0 * kx, uy = view_y_ + y0 * ky;
  const double uw = (x1 - x0) * kx, uh = (y1 - y0) * ky;
  return {ux - margin * kx, uy - margin * ky, ux + uw + margin * kx, uy + uh + margin * ky};
}

std::optional<uint32_t> SvgDocument::solid_colour(float x0, float y0, float x1, float y1,
                                                  float margin) const {
  if (!croppable_) return std::nullopt;
  std::call_once(scanned_, [this] { scan(); });
  if (nodes_.empty()) return std::nullopt;
  const Box cull = cull_of(x0, y0, x1, y1, margin);
  const size_t first = first_visible(cull);
  if (first == 0 || !nodes_[first].solid) return std::nullopt;
  // Nothing after it may come near: a shape whose box meets the region's, or one of unknown reach, or an
  // element the walk does not know.
  for (size_t i = first + 1; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    if (node.kind == Node::Kind::Other) return std::nullopt;
    if (node.kind == Node::Kind::Shape && (!node.bounded || touches(node.box, cull))) return std::nullopt;
  }
  return nodes_[first].argb;
}

std::string SvgDocument::region(float x0, float y0, float x1, float y1, float margin, size_t* kept) const {
  if (kept) *kept = 0;
  if (!croppable_) return text_;
  std::call_once(scanned_, [this] { scan(); });
  const double kx = view_w_ / width_, ky = view_h_ / height_;  // user units per root pixel
  const double ux = view_x_ + x0 * kx, uy = view_y_ + y0 * ky;
  const double uw = (x1 - x0) * kx, uh = (y1 - y0) * ky;
  std::string out = "<svg" + root_attributes_ + " width=\"" + svg_number(x1 - x0) + "\" height=\"" +
                    svg_number(y1 - y0) + "\" viewBox=\"" + svg_number(ux) + " " + svg_number(uy) + " " +
                    svg_number(uw) + " " + svg_number(uh) + "\">";
  size_t count = 0;
  if (nodes_.empty()) {
    // The elements could not be told apart (an unclosed tag): everything stays.
    out.append(text_, root_open_end_, std::string::npos);
    if (kept) *kept = 0;
    return out;
  }
  emit(cull_of(x0, y0, x1, y1, margin), margin * kx, margin * ky, out, count);
  out += "</svg>";
  if (kept) *kept = count;
  return out;
}

}  // namespace eng
