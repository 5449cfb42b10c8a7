#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "engine/services/consent_types.h"

class AdMobReward;
class GoogleAds;

// The consent flow on "AdMobObject", run when the ride scene starts: refresh the consent information, show
// the form if the service says one is required (once a grown-up has passed the parental gate), note whether
// consent applies here (Eu_kennai, which shows the consent button in the settings menu), and once ads may be
// requested, initialise the ads service again and request a new banner and a new rewarded ad.
class AdGDPR : public eng::Behaviour {
 public:
  // Editor fields: the banner and the rewarded-ad components to call once ads may be requested.
  eng::WeakBehaviour<GoogleAds> adMobBanner;
  eng::WeakBehaviour<AdMobReward> adMobReward;

  void Awake() override;
  void Start() override;

  // Loads the consent form and shows it, whatever the stored answer (the consent button).
  void LoadAndShowConsentForm();
  // Hook: copies the banner component's consent switch again.
  void GetValue_00();

  bool Eu_kennai() const { return eu_kennai; }
  void SetEu_kennai(bool applies) { eu_kennai = applies; }
  bool gdpr_off() const { return gdpr_Off; }

  // Sent with every consent information update.
  eng::ConsentRequestParameters request_parameters();

 private:
  void after_update(const std::optional<eng::ConsentError>& error);
  void show_form_if_required();
  void after_form(const std::optional<eng::ConsentError>& error);
  void initialise_ads();

  eng::WeakBehaviour<GoogleAds> Admod;
  bool gdpr_Off = false;
  bool eu_kennai = false;
};
