#pragma once

#include "engine/services/fake_ads.h"

namespace eng {

// The ads service of the desktop game, which has no ad network: every ad fills after a second, as if over the
// network, and every rewarded ad is watched through after two seconds on screen. The backend draws a
// placeholder where visible_banner() stands and while full_screen_open() holds.
class DesktopAds final : public FakeAds {
 public:
  static constexpr double kInitializeSeconds = 0.5;
  static constexpr double kLoadSeconds = 1;
  static constexpr double kOnScreenSeconds = 2;

  DesktopAds();
};

}  // namespace eng
