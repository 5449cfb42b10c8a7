/*
 * Sets up the "car_1" lane pair: starting at -23, exactly on the edge, the first car is replaced
 * before it drives.
 */
#include "game/traffic/Car_Script1.h"

const CarLane Car_Script1::kLane{
    .tag = "car_1",
    .template_count = 60,
    .speed_left = 6.5f,
    .speed_right = 6.5f,
    .edge = 23,
    .reentry_x = -22,
    .first_x = -23.0f,
    .far_y = -1.6f,
    .far_z = 15,
    .near_y = -2.2f,
    .near_z = 11,
};

REGISTER_BEHAVIOUR(Car_Script1) {
  CarLaneController::describe(c, Car_Script1::kLane);
}
