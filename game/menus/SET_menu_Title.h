#pragma once

#include "game/menus/SettingsMenuButton.h"

// The title's settings button: opens its support menu.
class SET_menu_Title : public SettingsMenuButton {
 public:
  SET_menu_Title() : SettingsMenuButton(0.8f) {}
};
