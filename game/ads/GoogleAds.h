#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "engine/services/banner_view.h"

namespace eng {
struct Prefab;
}

// The banner at the bottom of the ride screen. One frame after it starts it initialises the ads service and
// requests an adaptive full-width banner with the keywords of the device language; a failed load is retried
// up to 3 times, 5 seconds apart, and every focus gain builds the banner anew. It also carries the developer
// switches for test banners and for turning the consent flow off.
class GoogleAds : public eng::Behaviour {
 public:
  static constexpr int maxRetryCount = 3;
  static constexpr double retryDelaySeconds = 5;

  // Editor fields.
  eng::WeakRef canvas;                          // parent of the test-mode notice
  const eng::Prefab* testmode_popup = nullptr;  // the notice shown while test banners are requested
  bool ad_test_on = false;                      // request the sample banner (property Ad_test_on)
  bool gdpr_Off = false;                        // switches the consent flow off (property Gdpr_Off)

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

  // Builds and loads a new banner in place of the current one.
  void RequestBanner();
  // Hook for a button: takes the current banner off the screen.
  void BannerDestroy();

  bool Ad_test_on() const { return ad_test_on; }
  void SetAd_test_on(bool on) { ad_test_on = on; }
  bool Gdpr_Off() const { return gdpr_Off; }
  void SetGdpr_Off(bool off) { gdpr_Off = off; }
  int CurrentRetryCount() const { return currentRetryCount; }

 private:
  eng::Routine initialise_after_a_frame();
  eng::Routine retry(std::weak_ptr<eng::BannerView> failed);
  void on_load_failed(const std::weak_ptr<eng::BannerView>& view, const eng::AdError& error);
  void show_test_notice();

  std::shared_ptr<eng::BannerView> bannerView;
  int currentRetryCount = 0;
  eng::WeakRef test_notice;  // the one test-mode notice on screen, if any
};
