/*
 * Sets the FakeConsent script once, at construction: the starting status follows the flag, and the
 * form leads to Obtained.
 */
#include "engine/services/desktop_consent.h"

namespace eng {

DesktopConsent::DesktopConsent(bool consent_required) {
  script.status = consent_required ? ConsentStatus::Required : ConsentStatus::NotRequired;
  script.status_after_form = ConsentStatus::Obtained;
  script.player_answers = true;
  script.delay_seconds = kAnswerSeconds;
}

}  // namespace eng
