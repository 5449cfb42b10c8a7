#pragma once

#include <functional>
#include <string>
#include <vector>

namespace artgen {

// One image of the game: its name ("trains/zairaisen_07", the file without ".svg") and how to draw it.
struct ArtPiece {
  std::string name;
  std::string about;  // what it shows, for the art list
  std::function<std::string()> draw;
};

// Every image the game uses, in a fixed order. Each family adds its own.
std::vector<ArtPiece> catalogue();

void add_trains(std::vector<ArtPiece>& out);
void add_bullet_trains(std::vector<ArtPiece>& out);
void add_cars(std::vector<ArtPiece>& out);
void add_landscapes(std::vector<ArtPiece>& out);
// The tap regions of the things drawn on the landscape pictures (houses, trees, the sun, clouds), as a
// templates file: one template per picture, its regions placed from the picture's centre.
std::string landscape_things();
void add_ui(std::vector<ArtPiece>& out);
void add_vehicle_buttons(std::vector<ArtPiece>& out);
void add_items(std::vector<ArtPiece>& out);
void add_emergency(std::vector<ArtPiece>& out);
void add_work(std::vector<ArtPiece>& out);
void add_bus_and_taxi(std::vector<ArtPiece>& out);
void add_taxis(std::vector<ArtPiece>& out);
void add_people(std::vector<ArtPiece>& out);
void add_signals(std::vector<ArtPiece>& out);
void add_big_machines(std::vector<ArtPiece>& out);
void add_special(std::vector<ArtPiece>& out);
void add_more_items(std::vector<ArtPiece>& out);
void add_sky(std::vector<ArtPiece>& out);
void add_scenery(std::vector<ArtPiece>& out);
void add_signs(std::vector<ArtPiece>& out);
void add_water_jet(std::vector<ArtPiece>& out);
void add_ads(std::vector<ArtPiece>& out);
void add_special_ui(std::vector<ArtPiece>& out);
void add_scenery_fx(std::vector<ArtPiece>& out);
void add_menus(std::vector<ArtPiece>& out);
void add_icon(std::vector<ArtPiece>& out);

// An index as the picture names write it: 7 -> "07".
std::string two_digits(int i);

}  // namespace artgen
