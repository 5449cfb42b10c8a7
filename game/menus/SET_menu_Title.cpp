/*
 * Registers the title's settings button with the shared fields and handlers.
 */
#include "game/menus/SET_menu_Title.h"

#include "game/common/partners.h"
#include "game/ride/Audio_Controller.h"

REGISTER_BEHAVIOUR(SET_menu_Title) {
  register_settings_button(c);
  c.partner(kSoundBoard);
}
