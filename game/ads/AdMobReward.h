#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "engine/services/full_screen_ad.h"

class heart_controller_Script;
namespace eng {
struct Prefab;
}

// The rewarded advertisement on "AdMobObject". It keeps one ad loaded, shows it when an advertisement button
// asks, and when the service reports the reward it shows the hearts-received popup and grants 5 hearts on the
// channel the button chose. A new ad is loaded after each one closes or fails to show.
class AdMobReward : public eng::Behaviour {
 public:
  static constexpr double kGrantDelay = 0.5;

  // Editor fields.
  eng::WeakRef canvas;  // parent of the hearts-received popup
  const eng::Prefab* Get_j = nullptr;
  const eng::Prefab* Get_e = nullptr;

  void Start() override;

  // Shows the loaded ad if the service says it can be shown. The advertisement buttons set Ad_btn first.
  void ShowAdMobReward();
  // Loads a fresh ad in place of the loaded one. An ad on screen is left alone: it closes into a new load.
  void LoadRewardedAd();
  // Hooks: copy the ledger's count into heart, or set the ledger's count.
  void GetValue();
  void SetValue(int value);

  int Ad_btn() const { return ad_btn; }
  void SetAd_btn(int channel) {
    ad_btn = channel;
    ++ad_btn_sets;
  }
  bool Ad_test_on() const { return ad_test_on; }
  bool showing() const { return on_screen != nullptr; }

 private:
  void subscribe(const std::shared_ptr<eng::RewardedAd>& ad);
  void ad_finished();
  void show_hearts_received();
  // Grants the reward earned for `channel` after the short wait.
  eng::Routine jikansa(int channel, uint64_t sets_at_reward);

  std::shared_ptr<eng::RewardedAd> rewardedAd;
  heart_controller_Script* anotherScript = nullptr;  // the ledger lives as long as the scene
  int heart = 0;
  std::string adUnitId;
  int ad_btn = 0;
  uint64_t ad_btn_sets = 0;  // how many times a button has set ad_btn
  bool ad_test_on = false;
  // The ad between show and closed (or failed to show). It is held apart from rewardedAd, so that no load
  // replaces it while the child watches: its reward event must still arrive.
  std::shared_ptr<eng::RewardedAd> on_screen;
};
