#pragma once

#include "game/hearts/heart_plus_ad_button.h"

// The advertisement button of channel 2's heart-plus offer: a watched ad grants 5 hearts on channel 2.
class heart_plus_ad2_Script : public heart_plus_ad_button {
 public:
  heart_plus_ad2_Script() : heart_plus_ad_button(2) {}
};
