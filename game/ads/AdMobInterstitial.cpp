/*
 * Keeps an interstitial in stock through a loop: Start picks the ad unit and loads, and the closed
 * or failed-to-show event of the stored ad loads the next. The unit id has to be set before the
 * first load, since LoadInterstitialAd reads it every time. A failed load is logged and not
 * retried, so the loop rests until LoadInterstitialAd is called again.
 */
#include "game/ads/AdMobInterstitial.h"

#include "engine/core/world.h"
#include "engine/scene/settings.h"
#include "engine/services/ads_service.h"
#include "game/ads/ad_settings.h"

void AdMobInterstitial::Start() {
  // Test ads follow the settings file's one switch, as the banner's do.
  ad_test_on = app_settings(world()).test_ads;
  if (ad_test_on) {
    log().info("********************* インターステーシャル　広告テストモード");
    adUnitId = std::string(eng::sample_ad_unit::interstitial);
  } else {
    log().info("********************* インターステーシャル　本番モード");
    adUnitId = app_settings(world()).ad_unit("interstitial");
  }
  LoadInterstitialAd();
}

void AdMobInterstitial::LoadInterstitialAd() {
  // The old ad goes before the service is looked up, so a world without ads is left with none
  // loaded.
  if (interstitialAd) {
    interstitialAd->destroy();
    interstitialAd.reset();
  }
  eng::AdsService* ads = ads_service(world());
  if (!ads) return;
  ads->load_interstitial(
      *this, adUnitId, keyword_request(world(), "full_screen"),
      [this](std::shared_ptr<eng::InterstitialAd> ad, std::optional<eng::AdError> error) {
        if (!ad || error) {
          log().error("インタースティシャル 読み込み失敗" + (error ? error->message : std::string()));
          return;
        }
        // Stored only once loaded, so ShowAdMobInterstitial does nothing while the first load is
        // pending.
        interstitialAd = std::move(ad);
        interstitialAd->on_opened = [] {};
        interstitialAd->on_closed = [this] { LoadInterstitialAd(); };
        interstitialAd->on_failed_to_show = [this](const eng::AdError&) { LoadInterstitialAd(); };
      });
}

void AdMobInterstitial::ShowAdMobInterstitial() {
  if (interstitialAd && interstitialAd->can_show()) interstitialAd->show();
}

REGISTER_BEHAVIOUR(AdMobInterstitial) {
  c.method("ShowAdMobInterstitial", &AdMobInterstitial::ShowAdMobInterstitial)
      .method("LoadInterstitialAd", &AdMobInterstitial::LoadInterstitialAd);
}
