#pragma once

#include "game/ads/AdGDPR.h"
#include "game/ads/AdMobReward.h"
#include "game/ads/GoogleAds.h"
#include "game/ads/ID_Controller.h"
#include "game/common/partners.h"

// The advertising components as partners: on "AdMobObject" in the ride scene, and the link settings on each
// "_ScriptFolder". Declare them in a registration (`c.partner(kRewardAds)`) and look them up with
// find_partner, or with find_reward_ads, find_consent_flow and find_link_settings.
inline constexpr eng::Partner<GoogleAds> kBannerAds{"AdMobObject"};
inline constexpr eng::Partner<AdMobReward> kRewardAds{"AdMobObject"};
inline constexpr eng::Partner<AdGDPR> kConsentFlow{"AdMobObject"};
inline constexpr eng::Partner<ID_Controller> kLinkSettings{"_ScriptFolder"};
