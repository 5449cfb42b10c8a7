/*
 * Gives CarLaneController the numbers of the "car_0" lane pair; the base keeps a reference to
 * them, so they must outlive it.
 */
#include "game/traffic/Car_Script.h"

const CarLane Car_Script::kLane{
    .tag = "car_0",
    .template_count = 59,
    .speed_left = 6,
    .speed_right = 6,
    .edge = 23,
    .reentry_x = -22,
    .first_x = std::nullopt,
    .far_y = -1,
    .far_z = 21,
    .near_y = -2.4f,
    .near_z = 9,
};

REGISTER_BEHAVIOUR(Car_Script) {
  CarLaneController::describe(c, Car_Script::kLane);
}
