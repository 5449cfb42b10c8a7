#pragma once

#include "game/hearts/heart_plus_ad_button.h"

// The advertisement button of channel 1's heart-plus offer: a watched ad grants 5 hearts on channel 1.
class heart_plus_ad_Script : public heart_plus_ad_button {
 public:
  heart_plus_ad_Script() : heart_plus_ad_button(1) {}
};
