#pragma once

#include "game/menus/MenuLinkButtons.h"

// The buttons of the title's support menu.
class SET_menu_btn_Title : public MenuLinkButtons {};
