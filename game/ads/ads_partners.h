#pragma once

#include "game/common/partners.h"

// Declared only, like the partners in partners.h: a file that registers one of these partners or calls it
// includes its class's header.
class AdGDPR;
class AdMobReward;
class GoogleAds;
class ID_Controller;

// The advertising components as partners: on "AdMobObject" in the ride scene, and the link settings on each
// "_ScriptFolder". Declare them in a registration (`c.partner(kRewardAds)`) and look them up with
// find_partner, or with find_reward_ads, find_consent_flow and find_link_settings.
inline constexpr eng::Partner<GoogleAds> kBannerAds{"AdMobObject"};
inline constexpr eng::Partner<AdMobReward> kRewardAds{"AdMobObject"};
inline constexpr eng::Partner<AdGDPR> kConsentFlow{"AdMobObject"};
inline constexpr eng::Partner<ID_Controller> kLinkSettings{"_ScriptFolder"};

// The rewarded-ad component on "AdMobObject", or null.
AdMobReward* find_reward_ads(eng::World& world);
// The consent component on "AdMobObject", or null.
AdGDPR* find_consent_flow(eng::World& world);
// The link settings on "_ScriptFolder", or null.
ID_Controller* find_link_settings(eng::World& world);
