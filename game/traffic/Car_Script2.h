#pragma once

#include "game/traffic/CarLaneController.h"

// The third lane pair, with the wider edge. Its first car starts on the left edge, so the first car seen
// drives right in the far lane.
class Car_Script2 : public CarLaneController {
 public:
  static const CarLane kLane;
  Car_Script2() : CarLaneController(kLane) {}
};
