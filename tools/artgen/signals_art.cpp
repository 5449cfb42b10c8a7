// The signalled pedestrian crossing: a pedestrian signal in its three states and the zebra crossing that
// lies across the road.
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/layout.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

enum class Lit { Off, Red, Green };

// A standing figure (stop) or a walking one (go), drawn in one colour.
void figure(Svg& s, double cx, double cy, Colour col, bool walking) {
  const Style limb = Style::line(col, 6);
  s.circle(cx, cy - 22, 7, Style::fill_of(col));
  s.path(rounded_rect(cx - 7, cy - 13, 14, 22, 5, 5, 2, 2), Style::fill_of(col));
  if (walking) {
    s.line(cx - 2, cy + 8, cx - 10, cy + 24, limb);
    s.line(cx + 2, cy + 8, cx + 10, cy + 24, limb);
    s.line(cx - 6, cy - 8, cx - 14, cy + 4, limb);
    s.line(cx + 6, cy - 8, cx + 14, cy - 2, limb);
  } else {
    s.line(cx - 4, cy + 8, cx - 4, cy + 25, limb);
    s.line(cx + 4, cy + 8, cx + 4, cy + 25, limb);
    s.line(cx - 8, cy - 9, cx - 9, cy + 8, limb);
    s.line(cx + 8, cy - 9, cx + 9, cy + 8, limb);
  }
}

std::string signal(Lit lit) {
  // Two lamps in a box on a pole; the pole's foot is the bottom edge.
  Svg s(80, 240);
  s.rect(35, 120, 10, 116, Style::fill_of(c(0x9aa3ad)).outlined(c(0x6b7280), 1.6), 3);
  s.rect(26, 232, 28, 7, Style::fill_of(c(0x6b7280)), 3);
  s.rect(6, 6, 68, 128, Style::fill_of(c(0x4a4f5c)).outlined(c(0x2b2f3a), 3), 10);
  const Colour red = c(0xff4f4f), green = c(0x3fd07a), dim = c(0x5b6270);
  for (int k = 0; k < 2; ++k) {
    const double cy = 38 + k * 62;
    const bool on = (k == 0 && lit == Lit::Red) || (k == 1 && lit == Lit::Green);
    s.rect(12, cy - 28, 56, 56, Style::fill_of(c(0x2b2f3a)), 8);
    if (on) s.circle(40, cy, 30, Style::fill_of(k == 0 ? red : green).faded(0.3));
    figure(s, 40, cy + 2, on ? (k == 0 ? red : green) : dim, k == 1);
    s.rect(10, cy - 32, 60, 6, Style::fill_of(c(0x3a3f4a)), 3);
  }
  return s.str();
}

std::string crosswalk() {
  // White bars across the road from the far kerb to the near kerb, seen a little from above: the far end is
  // narrower. The picture spans the road exactly: its centre belongs at the road's middle, y -2.225.
  const double h = (layout::kRoadTop - layout::kRoadBottom) * layout::kPixelsPerUnit;  // 165 px
  const int H = static_cast<int>(h + 0.5);
  Svg s(260, H);
  const int bars = 7;
  for (int k = 0; k < bars; ++k) {
    const double y0 = 4 + k * (H - 8.0) / bars, y1 = y0 + (H - 8.0) / bars * 0.6;
    const double in0 = 40 * (1 - y0 / H), in1 = 40 * (1 - y1 / H);
    s.polygon({{20 + in0, y0}, {240 - in0, y0}, {240 - in1, y1}, {20 + in1, y1}},
              Style::fill_of(c(0xf8f8f8)).faded(0.92));
  }
  return s.str();
}

}  // namespace

void add_signals(std::vector<ArtPiece>& out) {
  out.push_back({"signals/ped_signal_red", "pedestrian signal: red standing figure lit (wait)",
                 [] { return signal(Lit::Red); }});
  out.push_back({"signals/ped_signal_green", "pedestrian signal: green walking figure lit (cross)",
                 [] { return signal(Lit::Green); }});
  out.push_back({"signals/ped_signal_off", "pedestrian signal switched off: both figures dark",
                 [] { return signal(Lit::Off); }});
  out.push_back(
      {"signals/crosswalk", "zebra crossing: seven white bars across the road, kerb to kerb", crosswalk});
}

}  // namespace artgen
