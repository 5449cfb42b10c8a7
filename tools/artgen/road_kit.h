#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "tools/artgen/svg.h"

// Pieces shared by every vehicle drawn in local coordinates: facing right, the rear near x 0, the wheels on
// the ground at y 0, up is negative y. A vehicle at scale 1 is about 110 px long.
namespace artgen::kit {

inline constexpr Colour kYellow = Colour::hex(0xffc629), kRed = Colour::hex(0xe84545),
                        kWhite = Colour::hex(0xf8f8f8), kDark = Colour::hex(0x4a4f5c);

Style body(Colour col);
void glass(Svg& s, double x, double y, double w, double h, double r = 5);
void wheels(Svg& s, std::initializer_list<double> xs, double r);
void lamp(Svg& s, double x, double y);
// A truck cab at the front (right), for the trucks that share it.
void truck_cab(Svg& s, double x, Colour col, double h = 52);
void chassis(Svg& s, double x0, double x1);
void tracks(Svg& s, double x, double w, double h);
void beacon(Svg& s, double x, double y, Colour a, Colour b);

// Where a local drawing sits: its rear and front x and its highest point (negative), in local px.
struct Extent {
  double x0, x1, top;
};

// A road picture: height_px tall with the wheels one pixel above the bottom edge, the drawing scaled by
// scale (less if it would not fit the height), facing left when face_left (mirrored), else right.
std::string road_picture(int height_px, double scale, Extent e, bool face_left,
                         const std::function<void(Svg&)>& draw);

}  // namespace artgen::kit
