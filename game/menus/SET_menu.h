#pragma once

#include "game/menus/SettingsMenuButton.h"

// The ride's settings button: opens its support menu.
class SET_menu : public SettingsMenuButton {
 public:
  SET_menu() : SettingsMenuButton(0.6f) {}
};
