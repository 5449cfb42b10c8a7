#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/services/full_screen_ad.h"

// The full-screen (interstitial) advertisement: one ad kept loaded from the start, a new one after each
// closes or fails to show. Nothing in the game asks it to show; ShowAdMobInterstitial is there to be bound.
class AdMobInterstitial : public eng::Behaviour {
 public:
  void Start() override;

  // Shows the loaded ad if the service says it can be shown; otherwise nothing.
  void ShowAdMobInterstitial();
  void LoadInterstitialAd();

  bool Ad_test_on() const { return ad_test_on; }

 private:
  std::shared_ptr<eng::InterstitialAd> interstitialAd;
  std::string adUnitId;
  bool ad_test_on = false;
};
