/*
 * Sets up the "car_2" lane pair; re-entry at -24 lies inside the -25 edge, so a returning car
 * drives on.
 */
#include "game/traffic/Car_Script2.h"

const CarLane Car_Script2::kLane{
    .tag = "car_2",
    .template_count = 60,
    .speed_left = 7,
    .speed_right = 5,
    .edge = 25,
    .reentry_x = -24,
    .first_x = -25.0f,
    .far_y = -1.1f,
    .far_z = 20,
    .near_y = -2.3f,
    .near_z = 10,
};

REGISTER_BEHAVIOUR(Car_Script2) {
  CarLaneController::describe(c, Car_Script2::kLane);
}
