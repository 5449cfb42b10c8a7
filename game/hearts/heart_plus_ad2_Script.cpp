/*
 * Registers channel 2's ad button through the description shared with channel 1.
 */
#include "game/hearts/heart_plus_ad2_Script.h"

REGISTER_BEHAVIOUR(heart_plus_ad2_Script) {
  heart_plus_ad_button::describe(c);
}
