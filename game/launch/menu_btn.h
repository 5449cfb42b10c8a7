/*
 * Shows the panel through a weak reference, so a tap after it has gone does nothing.
 */
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

// Shows the caution panel.
class menu_btn : public eng::Behaviour {
 public:
  eng::WeakRef ChuuiObj;
  void onClickAct() {
    if (eng::Object* panel = ChuuiObj.get()) panel->set_shown(true);
  }
};
