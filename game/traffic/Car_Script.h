#pragma once

#include "game/traffic/CarLaneController.h"

// The first lane pair: its first car starts at the controller's own x.
class Car_Script : public CarLaneController {
 public:
  static const CarLane kLane;
  Car_Script() : CarLaneController(kLane) {}
};
