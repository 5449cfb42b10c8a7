#pragma once

#include "engine/services/fake_ads.h"

namespace eng {

// The ads service of the desktop game, which has no ad network and tracks nothing: every ad fills after a
// second, as if over the network. A full-screen ad is a little break of a few seconds, which the player may
// close early (close_early) and so go without the reward. DesktopScreen draws the banner and the break.
class DesktopAds final : public FakeAds {
 public:
  static constexpr double kInitializeSeconds = 0.5;
  static constexpr double kLoadSeconds = 1;
  static constexpr double kOnScreenSeconds = 5;

  DesktopAds();
};

}  // namespace eng
