/*
 * Turns a chosen mode into preset answers written onto the service object it is given. Each mode
 * writes just the fields or defaults in which it differs and resets nothing, so the functions
 * expect a freshly made service, set once before the game starts asking. Calling one again with
 * another mode would mix the two.
 */
#include "app/service_modes.h"

#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"

namespace app {

namespace {

// Codes and messages in the style of an ad network's answers; the game only logs them.
constexpr int kNetworkErrorCode = 2;
constexpr const char* kNetworkErrorMessage = "Network error.";
constexpr int kConsentErrorCode = 1;

}  // namespace

void script_ads(eng::FakeAds& ads, AdsMode mode) {
  using eng::AdKind;
  constexpr AdKind kinds[] = {AdKind::Banner, AdKind::Rewarded, AdKind::Interstitial};
  switch (mode) {
    // Writes nothing: the service's own defaults stay in force.
    case AdsMode::Fill:
      break;
    case AdsMode::Fail:
      for (AdKind kind : kinds)
        ads.set_default_load(kind, eng::LoadOutcome::fail(kNetworkErrorMessage, kNetworkErrorCode));
      break;
    case AdsMode::NoFill:
      // No ad and no error object; a banner then reports an empty error.
      for (AdKind kind : kinds) ads.set_default_load(kind, eng::LoadOutcome::nothing());
      break;
    // Loading is left at its default; just the showing of a rewarded ad changes, and banners and
    // interstitials are untouched.
    case AdsMode::ClosedEarly:
      ads.set_default_show(AdKind::Rewarded, eng::ShowOutcome::closed_early());
      break;
  }
}

void script_consent(eng::FakeConsent& consent, ConsentMode mode) {
  eng::ConsentScript& script = consent.script;
  switch (mode) {
    case ConsentMode::NotRequired:
      script.status = eng::ConsentStatus::NotRequired;
      break;
    // The second status is what the script holds for after the form, so consent can move from
    // Required to Obtained within a run.
    case ConsentMode::Required:
      script.status = eng::ConsentStatus::Required;
      script.status_after_form = eng::ConsentStatus::Obtained;
      break;
    case ConsentMode::Obtained:
      script.status = eng::ConsentStatus::Obtained;
      break;
    case ConsentMode::UpdateError:
      script.update_error =
          eng::ConsentError{kConsentErrorCode, "The consent information could not be updated."};
      break;
    // The status is Required here too, so that the error concerns a form the game needs.
    case ConsentMode::FormError:
      script.status = eng::ConsentStatus::Required;
      script.form_load_error = eng::ConsentError{kConsentErrorCode, "The consent form could not be loaded."};
      break;
  }
}

}  // namespace app
