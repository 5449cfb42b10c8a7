#pragma once

#include "engine/core/behaviour.h"

// Shows the caution panel.
class menu_btn : public eng::Behaviour {
 public:
  eng::Object* ChuuiObj = nullptr;
  void onClickAct() {
    if (ChuuiObj) ChuuiObj->set_shown(true);
  }
};
