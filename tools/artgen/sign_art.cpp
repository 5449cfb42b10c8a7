// Signs beside the line that come in a Japanese and an English face: the station name board and the
// train-crossing warning sign. Both faces of a pair have the same size and stand on the bottom edge.
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

// A caption no wider than `max_width`, at most `height` tall, centred on cx with its middle at cy.
void fitted_caption(Svg& s, const char* text, double cx, double cy, double max_width, double height,
                    Colour fill, Colour outline) {
  double h = height;
  const double w = caption_width(text, h);
  if (w > max_width) h *= max_width / w;
  caption(s, text, cx, cy - h / 2, h, fill, outline);
}

std::string station_board(bool japanese) {
  // A white name board with a blue band and arrows to the next stations, on two posts.
  Svg s(160, 150);
  for (double x : {30.0, 122.0}) s.rect(x, 80, 8, 68, Style::fill_of(c(0x6d7b8c)), 3);
  s.rect(6, 12, 148, 76, Style::fill_of(c(0xffffff)).outlined(c(0x5b6b80), 4), 10);
  s.rect(8, 62, 144, 14, Style::fill_of(c(0x3f7fe0)));
  s.polygon({{14, 69}, {24, 63}, {24, 75}}, Style::fill_of(c(0xffffff)));
  s.polygon({{146, 69}, {136, 63}, {136, 75}}, Style::fill_of(c(0xffffff)));
  fitted_caption(s, japanese ? "えき" : "STATION", 80, 36, 128, 30, c(0x2f3f5a), c(0xffffff));
  return s.str();
}

std::string train_warning(bool japanese) {
  // A yellow diamond with a little train, and a plate saying "train" under it, on a pole.
  Svg s(120, 200);
  s.rect(56, 96, 8, 102, Style::fill_of(c(0x8d96a3)), 3);
  s.polygon({{60, 6}, {112, 56}, {60, 106}, {8, 56}}, Style::fill_of(c(0xffd23f)).outlined(c(0x3a3346), 5));
  // The train: a body with windows, two wheels and rails.
  s.polyline({{54, 42}, {60, 34}, {52, 28}, {68, 28}}, Style::line(c(0x3a3346), 3));  // the pantograph
  s.rect(34, 42, 52, 24, Style::fill_of(c(0x3a3346)), 6);
  for (double x : {40.0, 54.0, 68.0}) s.rect(x, 47, 10, 9, Style::fill_of(c(0xffd23f)), 2);
  s.circle(44, 69, 5, Style::fill_of(c(0x3a3346)));
  s.circle(76, 69, 5, Style::fill_of(c(0x3a3346)));
  s.rect(28, 75, 64, 3, Style::fill_of(c(0x3a3346)));
  s.rect(10, 118, 100, 32, Style::fill_of(c(0xffffff)).outlined(c(0x3a3346), 4), 6);
  fitted_caption(s, japanese ? "でんしゃ" : "TRAIN", 60, 134, 84, 20, c(0xe84545), c(0xffffff));
  return s.str();
}

}  // namespace

void add_signs(std::vector<ArtPiece>& out) {
  out.push_back({"scenery/eki_j", "language pair: a station name board saying えき on two posts",
                 [] { return station_board(true); }});
  out.push_back({"scenery/eki_e", "language pair: a station name board saying STATION on two posts",
                 [] { return station_board(false); }});
  out.push_back({"scenery/densha_chuui_j",
                 "language pair: a yellow train-crossing sign, でんしゃ on its plate",
                 [] { return train_warning(true); }});
  out.push_back({"scenery/densha_chuui_e", "language pair: a yellow train-crossing sign, TRAIN on its plate",
                 [] { return train_warning(false); }});
}

}  // namespace artgen
