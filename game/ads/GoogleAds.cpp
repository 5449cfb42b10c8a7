#include "game/ads/GoogleAds.h"

#include <string>

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/scene/settings.h"
#include "engine/services/ads_service.h"
#include "game/ads/ad_settings.h"

void GoogleAds::Awake() {
  // The settings file's test switch turns test ads on for every ad component; the scene may turn it on here.
  ad_test_on = ad_test_on || app_settings(world()).test_ads;
}

void GoogleAds::Start() {
  start_routine(initialise_after_a_frame());
}

eng::Routine GoogleAds::initialise_after_a_frame() {
  co_await eng::next_frame();
  if (eng::AdsService* ads = ads_service(world())) ads->initialize(*this, [this] { RequestBanner(); });
}

void GoogleAds::OnApplicationFocus(bool focused) {
  if (focused) RequestBanner();
}

void GoogleAds::RequestBanner() {
  eng::AdsService* ads = ads_service(world());
  if (!ads) return;
  std::string unit;
  if (ad_test_on) {
    show_test_notice();
    unit = std::string(eng::sample_ad_unit::banner);
  } else {
    unit = app_settings(world()).ad_unit("banner");
  }
  if (bannerView) bannerView->destroy();

  bannerView =
      ads->create_banner_view(*this, unit, ads->full_width_adaptive_banner_size(), eng::AdPosition::Bottom);
  const std::weak_ptr<eng::BannerView> view = bannerView;
  bannerView->on_loaded = [this] { currentRetryCount = 0; };
  bannerView->on_load_failed = [this, view](const eng::AdError& error) { on_load_failed(view, error); };

  const eng::AdRequest request = keyword_request(world(), "banner");
  currentRetryCount = 0;
  bannerView->load(request);
}

void GoogleAds::on_load_failed(const std::weak_ptr<eng::BannerView>& view, const eng::AdError& error) {
  if (currentRetryCount > maxRetryCount - 1) {
    log().warning("バナー読み込み失敗 (最大リトライ到達): " + error.message);
    return;
  }
  currentRetryCount += 1;
  start_routine(retry(view));
}

// A retry belongs to the view that failed: once a new request has replaced it, the new view has its own
// load and its own count, and loading it again here would request it twice.
eng::Routine GoogleAds::retry(std::weak_ptr<eng::BannerView> failed) {
  co_await eng::wait_seconds(retryDelaySeconds);
  const std::shared_ptr<eng::BannerView> view = failed.lock();
  if (view && view == bannerView) view->load(eng::AdRequest{});
}

void GoogleAds::BannerDestroy() {
  if (bannerView) bannerView->destroy();
}

// One notice says test banners are on; each further request would only pile copies on top of it.
void GoogleAds::show_test_notice() {
  if (test_notice || !testmode_popup) return;
  test_notice = &world().instantiate_under(*testmode_popup, canvas.get(), true);
}

REGISTER_BEHAVIOUR(GoogleAds) {
  c.field("canvas", &GoogleAds::canvas)
      .field("testmode_popup", &GoogleAds::testmode_popup)
      .field("ad_test_on", &GoogleAds::ad_test_on)
      .field("gdpr_Off", &GoogleAds::gdpr_Off)
      .method("RequestBanner", &GoogleAds::RequestBanner)
      .method("BannerDestroy", &GoogleAds::BannerDestroy)
      .require_object("canvas")
      .require_object("testmode_popup");
}
