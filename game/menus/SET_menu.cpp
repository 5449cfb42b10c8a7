/*
 * Registers the ride's settings button with the shared fields and handlers.
 */
#include "game/menus/SET_menu.h"

#include "game/common/partners.h"
#include "game/ride/Audio_Controller.h"

REGISTER_BEHAVIOUR(SET_menu) {
  register_settings_button(c);
  c.partner(kSoundBoard);
}
