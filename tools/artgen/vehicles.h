#pragma once

#include <string>

#include "tools/artgen/svg.h"

namespace artgen {

// Working and special vehicles, side view facing right, for buttons, popups and the machine group.
enum class Vehicle {
  Bus,
  Taxi,
  FireEngine,
  Ambulance,
  PoliceCar,
  Excavator,
  CraneTruck,
  DumpTruck,
  Bulldozer,
  Tractor,
  GarbageTruck,
  MixerTruck,
  RoadRoller,
  Forklift,
  TowTruck,
  BigTrailer,
  RacingCar,
  WheelLoader,
  TankerTruck,
  DeliveryVan,
  IceCreamVan,
  StreetSweeper,
  MachineGroup,
};
inline constexpr int kVehicleCount = 23;

// Draws the vehicle with its rear at x and its wheels on ground; at scale 1 it is about 110 px long and
// at most 80 px tall.
void draw_vehicle(Svg& svg, Vehicle v, double x, double ground, double scale);
const char* vehicle_name(Vehicle v);

}  // namespace artgen
