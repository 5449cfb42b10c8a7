#pragma once

#include <functional>
#include <string>

#include "tools/artgen/svg.h"

namespace artgen {

enum class TrainKind { Commuter, Express, Steam, Tram, ElectricLoco, Railcar, DoubleDeck, DieselLoco };
enum class Nose { Plain, Flat, Slant, Round, Bonnet, Gangway };
enum class Stripe { WindowBand, BelowWindow, TwinLines, LowerTwoTone, Roofline };
enum class Windows { Square, Ribbon, RoundTop, Panorama };

// Everything that makes one conventional train look like itself.
struct TrainLook {
  TrainKind kind = TrainKind::Commuter;
  Colour body, stripe, stripe2, coach;
  Nose nose = Nose::Flat;
  Stripe stripe_style = Stripe::WindowBand;
  Windows windows = Windows::Square;
  int cars = 3;          // cars including a locomotive (and its tender)
  double car_len = 200;  // px at full size
};

// The look of conventional train number index (0..82).
TrainLook conventional_look(int index);

enum class Detail { Full, Simple };

// Draws the train with its front at x0 (the left end, facing left) and its wheels on rail_y. Returns its
// length.
double draw_conventional(Svg& svg, const TrainLook& look, double x0, double rail_y, Detail detail);
double conventional_length(const TrainLook& look);

// Shared by both train families.
void draw_bogie(Svg& svg, double cx, double rail_y, double wheel_r, int wheels, Detail detail);
void draw_pantograph(Svg& svg, double x, double roof_y, bool single_arm);

// The picture of a main train (facing left, wheels on the main rails) or of a rear train (small, on the far
// track). draw paints the train at full size with its front at x0 and its wheels on rail.
using DrawTrain = std::function<void(Svg& svg, double x0, double rail)>;
std::string main_train_svg(double length, const DrawTrain& draw);
std::string rear_train_svg(double length, bool facing_right, const DrawTrain& draw);

}  // namespace artgen
