#pragma once

#include "engine/services/fake_consent.h"

namespace eng {

// The consent service of the desktop game: consent is not required there, and ads may be requested once the
// update has answered, after a short wait as over the network.
class DesktopConsent final : public FakeConsent {
 public:
  static constexpr double kAnswerSeconds = 0.3;

  DesktopConsent();
};

}  // namespace eng
