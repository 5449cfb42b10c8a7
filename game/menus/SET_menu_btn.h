#pragma once

#include <string>

#include "game/menus/MenuLinkButtons.h"

// The buttons of the ride's support menu, the paid edition's store page among them.
class SET_menu_btn : public MenuLinkButtons {
 public:
  std::string Premium_link;

  void Awake() override;
  void OnUserClick_Premium();
};
