// Buses and what a bus stop needs: the buses face left (they drive left), the stop stands on the pavement,
// the stop-request sign is shown over the view when a bus is tapped.
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/road_kit.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

using namespace kit;

constexpr int kBusHeight = 170;  // px: 1.7 units, wheels on the bottom edge
constexpr double kBusScale = 1.5;

struct BusLook {
  double len, h;  // local px
  Colour body, band;
  int decks;    // 1 or 2
  bool bonnet;  // a rounded nose in front of the driver
  int windows;
};

void bus_door(Svg& s, double x, double top, Colour edge) {
  glass(s, x, top, 16, -top - 14, 3);
  s.line(x + 8, top, x + 8, -14, Style::line(edge, 1.6));
}

void draw_bus(Svg& s, const BusLook& b) {
  const double front = b.bonnet ? b.len - 22 : b.len;
  const Colour edge = b.body.darker(0.45);
  s.path(rounded_rect(0, -b.h, front, b.h - 12, 10, b.bonnet ? 10 : 16, 6, 6), body(b.body));
  if (b.bonnet) {
    s.path(rounded_rect(front - 6, -40, 28, 28, 2, 14, 6, 2), body(b.body));
    s.rect(front + 8, -30, 12, 10, Style::fill_of(c(0xc7ccd3)), 3);
  }
  s.rect(2, -36, front - 4, 8, Style::fill_of(b.band));
  for (int d = 0; d < b.decks; ++d) {
    const double top = -b.h + 8 + d * 46;
    for (int k = 0; k < b.windows; ++k) glass(s, 8 + k * 22, top, 17, 18, 4);
  }
  glass(s, front - 22, -b.h + 8, 18, b.decks == 2 ? 64 : 26, 5);
  const double door_top = -b.h + 8 + (b.decks - 1) * 46;
  bus_door(s, front - 44, door_top, edge);
  if (b.len > 140) bus_door(s, 30, door_top, edge);
  // Destination board and a little mirror.
  s.rect(front - 40, -b.h + 2, 30, 5, Style::fill_of(c(0xffe066)), 2);
  s.line(front + (b.bonnet ? 22 : 0), -b.h + 20, front + (b.bonnet ? 26 : 6), -b.h + 30,
         Style::line(kDark, 2.4));
  lamp(s, b.bonnet ? b.len - 3 : b.len - 3, -22);
  s.rect(1, -26, 5, 9, Style::fill_of(pal::kTailLamp), 2);
  wheels(s, {26, front - 26}, 13);
}

const std::vector<std::pair<const char*, BusLook>>& bus_kinds() {
  static const std::vector<std::pair<const char*, BusLook>> k = {
      {"city bus: long green bus with a white band, two doors", {170, 72, c(0x3fae6a), kWhite, 1, false, 5}},
      {"minibus: short round orange community bus", {118, 70, c(0xff9a3c), c(0xfff3a0), 1, false, 3}},
      {"double-decker: tall red bus with two rows of windows",
       {160, 112, c(0xe84545), c(0xffd23f), 2, false, 5}},
      {"bonnet bus: sky-blue retro bus with a rounded nose, cream band",
       {160, 70, c(0x5cc8f0), c(0xf3e2b8), 1, true, 4}},
  };
  return k;
}

std::string bus_stop() {
  // A round sign on a pole with a timetable and a little bench; the pole's foot is the picture's bottom.
  Svg s(104, 190);
  s.rect(6, 150, 58, 8, Style::fill_of(c(0xa0704a)).outlined(c(0x6b4426), 1.6), 3);
  s.rect(10, 158, 5, 22, Style::fill_of(c(0x6b4426)));
  s.rect(55, 158, 5, 22, Style::fill_of(c(0x6b4426)));
  s.rect(68, 40, 8, 148, Style::fill_of(c(0x9aa3ad)).outlined(c(0x6b7280), 1.6), 3);
  s.rect(60, 182, 24, 7, Style::fill_of(c(0x6b7280)), 3);
  s.rect(56, 84, 32, 40, Style::fill_of(kWhite).outlined(c(0x6b7280), 2), 3);
  for (int k = 0; k < 4; ++k) s.line(60, 92 + k * 8, 84, 92 + k * 8, Style::line(c(0x9aa3ad), 2));
  s.circle(72, 30, 26, Style::fill_of(c(0x2f6fd0)).outlined(kWhite, 4));
  s.circle(72, 30, 16, Style::fill_of(kWhite));
  // A tiny bus pictogram on the sign.
  s.rect(62, 22, 20, 12, Style::fill_of(c(0x2f6fd0)), 3);
  s.rect(65, 25, 5, 4, Style::fill_of(kWhite), 1);
  s.rect(72, 25, 5, 4, Style::fill_of(kWhite), 1);
  s.circle(66, 35, 2.4, Style::fill_of(kDark));
  s.circle(78, 35, 2.4, Style::fill_of(kDark));
  return s.str();
}

std::string stop_request() {
  // The bus's "stopping" button, lit: a red push button glowing on a yellow plate, with a ringing bell.
  Svg s(240, 160);
  panel(s, 4, 4, 232, 152, c(0xfff3a0), c(0xffb347), 28);
  s.circle(86, 78, 46, Style::fill_of(c(0xff5a5a)).faded(0.35));
  s.circle(86, 78, 34, Style::fill_of(c(0xff4f4f)).outlined(c(0xb83232), 4));
  s.ellipse(76, 66, 12, 7, Style::fill_of(kWhite).faded(0.6));
  s.path(Path().move(152, 104).line(152, 70).cubic(152, 46, 196, 46, 196, 70).line(196, 104).close(),
         Style::fill_of(pal::kGold).outlined(c(0xc99a1e), 3));
  s.rect(144, 100, 60, 10, Style::fill_of(pal::kGold).outlined(c(0xc99a1e), 2.4), 5);
  s.circle(174, 116, 7, Style::fill_of(c(0xc99a1e)));
  for (int k = 0; k < 2; ++k) {
    const double dx = k ? 40 : -40;
    s.path(Path().move(174 + dx * 0.85, 56).quad(174 + dx * 1.05, 76, 174 + dx * 0.85, 96),
           Style::line(c(0xe8b930), 4));
  }
  return s.str();
}

}  // namespace

void add_bus_and_taxi(std::vector<ArtPiece>& out) {
  for (size_t i = 0; i < bus_kinds().size(); ++i) {
    // A plain reference, not a structured binding: the drawing lambda keeps it (the table is static).
    const char* about = bus_kinds()[i].first;
    const BusLook& look = bus_kinds()[i].second;
    out.push_back({"bus/bus_" + two_digits(static_cast<int>(i)), about, [&look] {
                     return road_picture(kBusHeight, kBusScale, {0, look.len, -look.h - 2}, true,
                                         [&look](Svg& s) { draw_bus(s, look); });
                   }});
  }
  out.push_back({"bus/bus_stop", "bus stop: blue round sign on a pole, timetable, wooden bench", bus_stop});
  out.push_back({"bus/tomari",
                 "stop-request sign: a lit red push button and a ringing bell on a yellow plate",
                 stop_request});
  add_taxis(out);
}

}  // namespace artgen
