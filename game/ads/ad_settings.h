#pragma once

#include <string>

#include "engine/services/ad_types.h"

namespace eng {
class World;
struct Settings;
class AdsService;
class ConsentService;
}  // namespace eng

// The content's settings file (links, ad unit ids, the test switch, keywords), or an empty one when the world
// has none (a fixture that sets no settings).
const eng::Settings& app_settings(eng::World& world);

// The device language, which the ad network's keywords follow (the game's own texts may be forced to
// English).
bool device_is_japanese(eng::World& world);

// An ad request with the keywords of a family ("banner" or "full_screen") for the device language: the
// settings' "<family>_ja" on a Japanese device, "<family>_en" on any other.
eng::AdRequest keyword_request(eng::World& world, const std::string& family);

// The services, or null in a world that has none.
eng::AdsService* ads_service(eng::World& world);
eng::ConsentService* consent_service(eng::World& world);
