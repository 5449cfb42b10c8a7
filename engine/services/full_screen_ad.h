#pragma once

#include <functional>

#include "engine/services/ad_types.h"

namespace eng {

// A loaded full-screen ad (rewarded or interstitial). It can be shown once. Its events run on the main thread
// in a later frame, and only while the ad is held and not destroyed.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  // Events, set by the owner once the ad has loaded.
  std::function<void()> on_opened;
  std::function<void()> on_closed;
  std::function<void(const AdError&)> on_failed_to_show;

  // True while the ad is loaded, not yet shown and not destroyed.
  virtual bool can_show() const = 0;
  // Drops the ad and its pending events. Safe to call again.
  virtual void destroy() = 0;
};

// A full-screen ad that grants a reward when the player watches it through.
class RewardedAd : public FullScreenAd {
 public:
  // Shows the ad; on_earned runs when the player has earned the reward, before on_closed.
  virtual void show(std::function<void(const Reward&)> on_earned) = 0;
};

// A full-screen ad without a reward.
class InterstitialAd : public FullScreenAd {
 public:
  virtual void show() = 0;
};

}  // namespace eng
