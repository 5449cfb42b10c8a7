#include "game/ads/AdGDPR.h"

#include "engine/core/world.h"
#include "engine/scene/settings.h"
#include "engine/services/ads_service.h"
#include "engine/services/consent_service.h"
#include "game/ads/AdMobReward.h"
#include "game/ads/GoogleAds.h"
#include "game/ads/ad_settings.h"
#include "game/ads/ads_partners.h"
#include "game/menus/ParentalGate.h"

AdGDPR* find_consent_flow(eng::World& world) {
  return find_partner(world, kConsentFlow);
}

void AdGDPR::Awake() {
  Admod = find_partner(world(), kBannerAds);
  GetValue_00();
}

void AdGDPR::GetValue_00() {
  // Without a banner component the switch counts as not set, and the flow runs.
  gdpr_Off = Admod && Admod->Gdpr_Off();
}

// Every player is taken to be a child: the under-age tag is always set. The debug settings (a pretended
// region and the developers' test devices) go only with test ads: a player's device must be asked as where it
// really is.
eng::ConsentRequestParameters AdGDPR::request_parameters() {
  eng::ConsentRequestParameters parameters;
  parameters.tag_for_under_age_of_consent = true;
  const eng::Settings& settings = app_settings(world());
  if (settings.test_ads) {
    parameters.debug.geography = eng::DebugGeography::EEA;
    parameters.debug.test_device_ids = settings.consent_test_devices;
  }
  return parameters;
}

void AdGDPR::Start() {
  // Returning here also skips initialise_ads; the banner component still initialises the ads
  // service itself, one frame after its own Start.
  if (gdpr_Off) return;
  eng::ConsentService* consent = consent_service(world());
  if (!consent) return;
  consent->update(*this, request_parameters(),
                  [this](std::optional<eng::ConsentError> error) { after_update(error); });
}

void AdGDPR::after_update(const std::optional<eng::ConsentError>& error) {
  if (error) {
    log().info("error consentError = " + error->message);
    return;
  }
  eng::ConsentService& consent = *consent_service(world());
  if (consent.status() != eng::ConsentStatus::Required) return show_form_if_required();
  // The form is for grown-ups: it waits behind the parental gate. A refused gate leaves the consent as it
  // stands and the flow goes on as if the form had not been answered (no consent: no second round of ads,
  // and the settings menu offers the form again).
  eng::WeakBehaviour<AdGDPR> self = this;
  ask_grown_up(
      world(),
      [self] {
        if (AdGDPR* flow = self.get()) flow->show_form_if_required();
      },
      [self] {
        if (AdGDPR* flow = self.get()) flow->after_form(std::nullopt);
      });
}

void AdGDPR::show_form_if_required() {
  consent_service(world())->load_and_show_form_if_required(
      *this, [this](std::optional<eng::ConsentError> form_error) { after_form(form_error); });
}

void AdGDPR::after_form(const std::optional<eng::ConsentError>& error) {
  if (error) {
    log().info("error consentError = " + error->message);
    return;
  }
  eng::ConsentService& consent = *consent_service(world());
  const eng::ConsentStatus status = consent.status();
  log().info("同意ステータス = " + std::string(eng::consent_status_name(status)));
  // Every status but NotRequired raises the flag, and nothing in the chain lowers it again.
  if (status != eng::ConsentStatus::NotRequired) eu_kennai = true;
  const bool can_request = consent.can_request_ads();
  log().info(std::string("同意ステータス = ") + (can_request ? "True" : "False"));
  if (can_request) initialise_ads();
}

void AdGDPR::initialise_ads() {
  eng::AdsService* ads = ads_service(world());
  if (!ads) return;
  // Set ahead of initialize, so that it is in force before the callback below calls into scene
  // components.
  ads->set_events_on_main_thread(true);
  ads->initialize(*this, [this] {
    // Both references are resolved when the callback runs, so a component that has gone by then is
    // skipped.
    if (GoogleAds* banner = adMobBanner.get()) banner->RequestBanner();
    if (AdMobReward* reward = adMobReward.get()) reward->LoadRewardedAd();
  });
}

void AdGDPR::LoadAndShowConsentForm() {
  log().info("LoadAndShowConsentForm Start!");
  eng::ConsentService* consent = consent_service(world());
  if (!consent) return;
  consent->load_form(*this,
                     [this](std::shared_ptr<eng::ConsentForm> form, std::optional<eng::ConsentError> error) {
                       if (error || !form) {
                         // A missing form with no error is logged with an empty message.
                         log().info("error loadError = " + (error ? error->message : std::string()));
                         return;
                       }
                       form->show([this](std::optional<eng::ConsentError> show_error) {
                         if (show_error) log().info("error showError = " + show_error->message);
                       });
                     });
}

REGISTER_BEHAVIOUR(AdGDPR) {
  c.field("adMobBanner", &AdGDPR::adMobBanner)
      .field("adMobReward", &AdGDPR::adMobReward)
      .method("LoadAndShowConsentForm", &AdGDPR::LoadAndShowConsentForm)
      .method("GetValue_00", &AdGDPR::GetValue_00)
      .require_object("adMobBanner")
      .require_object("adMobReward")
      .partner(kBannerAds)
      .partner(kParentalGate);
}
