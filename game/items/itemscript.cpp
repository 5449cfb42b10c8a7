/*
 * Registers itemscript with the hook and partner listed by LandscapeDrift::describe.
 */
#include "game/items/itemscript.h"

REGISTER_BEHAVIOUR(itemscript) {
  LandscapeDrift::describe(c);
}
