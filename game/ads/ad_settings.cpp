/*
 * Gives the ad components one way to the world's settings and services. Missing settings or system
 * information get a default here, while a missing ads or consent service is passed on as null for
 * the caller to test.
 */
#include "game/ads/ad_settings.h"

#include "engine/core/world.h"
#include "engine/scene/settings.h"
#include "engine/system/system_info.h"

const eng::Settings& app_settings(eng::World& world) {
  // Static because a reference to it is returned and must outlive the call.
  static const eng::Settings kNone;
  const eng::Settings* settings = world.services().settings;
  return settings ? *settings : kNone;
}

bool device_is_japanese(eng::World& world) {
  const eng::SystemInfo* system = world.services().system;
  return system && system->language() == "Japanese";
}

eng::AdRequest keyword_request(eng::World& world, const std::string& family) {
  eng::AdRequest request;
  // For "banner" this gives "banner_ja" on a Japanese device, and "banner_en" otherwise or without
  // system information.
  const std::string key = family + (device_is_japanese(world) ? "_ja" : "_en");
  for (const std::string& word : app_settings(world).keyword_list(key)) request.add_keyword(word);
  return request;
}

eng::AdsService* ads_service(eng::World& world) {
  return world.services().ads;
}

eng::ConsentService* consent_service(eng::World& world) {
  return world.services().consent;
}
