#include "game/ads/AdMobReward.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/scene/settings.h"
#include "engine/services/ads_service.h"
#include "game/ads/ad_settings.h"
#include "game/ads/ads_partners.h"
#include "game/common/language.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/launch/LocalizationController.h"

AdMobReward* find_reward_ads(eng::World& world) {
  return find_partner(world, kRewardAds);
}

void AdMobReward::Start() {
  // Test ads follow the settings file's one switch, as the banner's do.
  ad_test_on = app_settings(world()).test_ads;
  if (ad_test_on) {
    log().info("********************* リワード広告テストモード");
    adUnitId = std::string(eng::sample_ad_unit::rewarded);
  } else {
    log().info("********************* リワード本番モード");
    adUnitId = app_settings(world()).ad_unit("rewarded");
  }
  anotherScript = find_heart_ledger(world());
  // A copy taken once; later changes in the ledger reach it only through GetValue.
  if (anotherScript) heart = anotherScript->Heart();
  LoadRewardedAd();
}

void AdMobReward::LoadRewardedAd() {
  // The ad on screen closes into a load of its own; destroying it now would drop the reward being watched.
  if (on_screen) return;
  if (rewardedAd) {
    rewardedAd->destroy();
    rewardedAd.reset();
  }
  eng::AdsService* ads = ads_service(world());
  if (!ads) return;
  ads->load_rewarded(*this, adUnitId, keyword_request(world(), "full_screen"),
                     [this](std::shared_ptr<eng::RewardedAd> ad, std::optional<eng::AdError> error) {
                       // A failed load is dropped without a retry, and ShowAdMobReward has nothing
                       // to show until another load succeeds.
                       if (!ad || error) return;
                       rewardedAd = std::move(ad);
                       subscribe(rewardedAd);
                     });
}

void AdMobReward::subscribe(const std::shared_ptr<eng::RewardedAd>& ad) {
  ad->on_opened = [] {};
  ad->on_closed = [this] { ad_finished(); };
  ad->on_failed_to_show = [this](const eng::AdError&) { ad_finished(); };
}

void AdMobReward::ad_finished() {
  // This has to come first, because LoadRewardedAd returns at once while on_screen is set. The
  // load then destroys the finished ad, which rewardedAd still holds.
  on_screen.reset();
  LoadRewardedAd();
}

void AdMobReward::ShowAdMobReward() {
  if (!rewardedAd || !rewardedAd->can_show()) return;
  on_screen = rewardedAd;
  on_screen->show([this](const eng::Reward&) {
    log().info("GetReward");
    // The channel waits from the reward on: an offer opened in the half second before the grant would still
    // find it free and let a second ad be watched on it at once.
    if (anotherScript && ad_btn == 1) anotherScript->SetAd_Timer(1);
    if (anotherScript && ad_btn == 2) anotherScript->SetAd_Timer2(1);
    start_routine(jikansa(ad_btn, ad_btn_sets));
  });
}

// The channel is the one the reward was earned for, taken when the reward arrives: a second ad rewarded
// within the wait sets Ad_btn again (or a first grant clears it), and each reward must still grant on its
// own.
eng::Routine AdMobReward::jikansa(int channel, uint64_t sets_at_reward) {
  co_await eng::wait_seconds(kGrantDelay);
  if (channel != 1 && channel != 2) co_return;
  show_hearts_received();
  if (anotherScript) channel == 2 ? anotherScript->add_Heart2() : anotherScript->add_Heart();
  // Back to none, unless a button has chosen the channel of a newer ad since.
  if (ad_btn_sets == sets_at_reward) ad_btn = 0;
}

void AdMobReward::show_hearts_received() {
  instantiate_in_language(world(), Get_j, Get_e, canvas.get());
}

void AdMobReward::GetValue() {
  if (anotherScript) heart = anotherScript->Heart();
}

void AdMobReward::SetValue(int value) {
  if (anotherScript) anotherScript->SetHeart(value);
}

REGISTER_BEHAVIOUR(AdMobReward) {
  c.field("canvas", &AdMobReward::canvas)
      .field("Get_j", &AdMobReward::Get_j)
      .field("Get_e", &AdMobReward::Get_e)
      .method("ShowAdMobReward", &AdMobReward::ShowAdMobReward)
      .method("LoadRewardedAd", &AdMobReward::LoadRewardedAd)
      .method("GetValue", &AdMobReward::GetValue)
      .method("SetValue", &AdMobReward::SetValue)
      .require_object("canvas")
      .require_object("Get_j")
      .require_object("Get_e")
      .partner(kHeartLedger)
      .partner(kLanguageFlag);
}
