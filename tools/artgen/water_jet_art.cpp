// The resting machine group's water jet: a spray arching up and to the left from its nozzle at the bottom
// right, with drops; shown for a second while the machinery works.
#include "tools/artgen/catalogue.h"
#include "tools/artgen/road_kit.h"
#include "tools/artgen/shapes.h"

namespace artgen {

void add_water_jet(std::vector<ArtPiece>& out) {
  out.push_back(
      {"machines/housui", "water jet of the resting machine group, spraying up to the left", [] {
         Svg s(240, 160);
         const Colour deep = Colour::hex(0x3aa0e8), light = Colour::hex(0xa8dcff);
         s.path(Path().move(228, 152).quad(150, -20, 30, 70).line(44, 80).quad(150, 20, 212, 156).close(),
                Style::fill_of(deep).outlined(deep.darker(0.3), 3));
         s.path(Path().move(220, 148).quad(150, 5, 50, 72).quad(150, 30, 210, 150).close(),
                Style::fill_of(light));
         const double drops[][3] = {{24, 96, 8}, {40, 112, 6}, {14, 120, 5}, {58, 100, 5}, {30, 138, 6}};
         for (const auto& d : drops)
           s.circle(d[0], d[1], d[2], Style::fill_of(deep).outlined(deep.darker(0.3), 2));
         s.rect(206, 140, 30, 16, Style::fill_of(Colour::hex(0x6a7480)), 4);  // nozzle
         return s.str();
       }});
}

}  // namespace artgen
