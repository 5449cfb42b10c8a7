#include "engine/services/desktop_consent.h"

namespace eng {

DesktopConsent::DesktopConsent() {
  script.status = ConsentStatus::NotRequired;
  script.delay_seconds = kAnswerSeconds;
}

}  // namespace eng
