#pragma once

#include "game/traffic/CarLaneController.h"

// The second lane pair. Its first car starts on the left edge, so the first car seen drives right in the far
// lane.
class Car_Script1 : public CarLaneController {
 public:
  static const CarLane kLane;
  Car_Script1() : CarLaneController(kLane) {}
};
