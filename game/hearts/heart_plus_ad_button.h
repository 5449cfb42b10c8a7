#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "game/ads/AdMobReward.h"
#include "game/ads/ads_partners.h"

// The advertisement button of a heart-plus offer: it tells the rewarded ad which channel the reward goes to,
// shows the ad and closes the offer. heart_plus_ad_Script (channel 1) and heart_plus_ad2_Script (channel 2)
// are this design, each with its own channel.
class heart_plus_ad_button : public eng::Behaviour {
 public:
  void Start() override;
  void onClickAct();
  // Hooks: set the reward's channel; show the ad without setting it.
  void SetValue(int value);
  void CallFunction();

  // The methods and partner every advertisement button registers.
  template <class T>
  static void describe(eng::ClassBuilder<T>& c) {
    c.method("onClickAct", &heart_plus_ad_button::onClickAct)
        .method("SetValue", &heart_plus_ad_button::SetValue)
        .method("CallFunction", &heart_plus_ad_button::CallFunction)
        .partner(kRewardAds);
  }

 protected:
  explicit heart_plus_ad_button(int channel) : channel_(channel) {}

 private:
  const int channel_;
  AdMobReward* anotherScript = nullptr;  // on "AdMobObject", which lives as long as the scene
};
