#pragma once

#include "engine/services/fake_consent.h"

namespace eng {

// The consent service of the desktop game. Nothing leaves the machine, so consent is not required there, and
// ads may be requested once the update has answered, after a short wait as over the network. Made with
// consent_required (to try the flow), it requires consent and shows its form until the player answers it
// (DesktopScreen draws the form; either answer lets ads be requested).
class DesktopConsent final : public FakeConsent {
 public:
  static constexpr double kAnswerSeconds = 0.3;

  explicit DesktopConsent(bool consent_required = false);
};

}  // namespace eng
