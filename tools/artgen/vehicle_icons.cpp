// The button bar: 23 round buttons, each with its own vehicle.
#include <cstdio>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/vehicles.h"

namespace artgen {

void add_vehicle_buttons(std::vector<ArtPiece>& out) {
  // Static, so the drawing functions below can still use it after this function returns.
  static const Colour kFaces[6] = {Colour::hex(0x5cc8f0), Colour::hex(0xa6d94a), Colour::hex(0xffb84a),
                                   Colour::hex(0xff8fb8), Colour::hex(0xb79cf0), Colour::hex(0x7fe0c8)};
  for (int i = 0; i < kVehicleCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "ui/bar_btn_%02d", i);
    const Vehicle v = static_cast<Vehicle>(i);
    // i and v are captured by value, so the drawing can run after the loop has ended. Faces repeat
    // every six buttons: button 8 uses face 2.
    out.push_back({name, std::string("round bar button with a ") + vehicle_name(v), [i, v] {
                     Svg svg(130, 130);
                     round_button(svg, 65, 63, 60, kFaces[i % 6]);
                     // A little road under the vehicle.
                     svg.rect(22, 86, 86, 6, Style::fill_of(kFaces[i % 6].darker(0.25)), 3);
                     // Ground 87 is 1 px below the road's top edge at 86; a 110 px vehicle shrinks
                     // to about 79.
                     draw_vehicle(svg, v, 22, 87, 0.72);
                     return svg.str();
                   }});
  }
}

}  // namespace artgen
