/*
 * Asks the ads service afresh at each call; without one, nothing is held.
 */
#include "game/hearts/special_time_hold.h"

#include "engine/services/ads_service.h"
#include "game/ads/ad_settings.h"

bool special_time_held(eng::World& world) {
  const eng::AdsService* ads = ads_service(world);
  return ads && ads->full_screen_open();
}
