/*
 * Registers the class through LandscapeDrift's shared description, adding nothing of its own.
 */
#include "game/ride/BgCangeScript.h"

REGISTER_BEHAVIOUR(BgCangeScript) {
  LandscapeDrift::describe(c);
}
