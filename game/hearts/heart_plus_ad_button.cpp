/*
 * Hands a tap on to the rewarded ad found at start; without one, a tap just closes the offer.
 */
#include "game/hearts/heart_plus_ad_button.h"

#include "game/common/own_popup.h"

void heart_plus_ad_button::Start() {
  anotherScript = find_partner(world(), kRewardAds);
}

void heart_plus_ad_button::SetValue(int value) {
  if (anotherScript) anotherScript->SetAd_btn(value);
}

void heart_plus_ad_button::CallFunction() {
  if (anotherScript) anotherScript->ShowAdMobReward();
}

void heart_plus_ad_button::onClickAct() {
  // First, since CallFunction names no channel.
  SetValue(channel_);
  CallFunction();
  close_own_popup(object());
}
