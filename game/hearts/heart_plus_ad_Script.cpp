/*
 * Registers channel 1's ad button through the description shared with channel 2.
 */
#include "game/hearts/heart_plus_ad_Script.h"

REGISTER_BEHAVIOUR(heart_plus_ad_Script) {
  heart_plus_ad_button::describe(c);
}
