/*
 * Passes one vector through each family's add function in turn, so a new family needs its own call
 * here.
 */
#include "tools/artgen/catalogue.h"

namespace artgen {

std::vector<ArtPiece> catalogue() {
  std::vector<ArtPiece> out;
  add_trains(out);
  add_bullet_trains(out);
  add_cars(out);
  add_landscapes(out);
  add_ui(out);
  add_vehicle_buttons(out);
  add_items(out);
  add_emergency(out);
  add_work(out);
  // Also brings in the taxis by calling add_taxis itself; a separate call here would list them
  // twice.
  add_bus_and_taxi(out);
  add_people(out);
  add_signals(out);
  add_big_machines(out);
  add_special(out);
  add_more_items(out);
  add_sky(out);
  add_scenery(out);
  add_signs(out);
  add_water_jet(out);
  add_ads(out);
  add_special_ui(out);
  add_menus(out);
  add_icon(out);
  add_scenery_fx(out);
  return out;
}

// Pads by text length, not value: 123 stays "123" and -1 stays "-1".
std::string two_digits(int i) {
  std::string digits = std::to_string(i);
  return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace artgen
