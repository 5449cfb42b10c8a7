#pragma once

#include "engine/core/behaviour.h"

// The caution panel: a tap hides it (it is never destroyed).
class ChuuiScript : public eng::Behaviour {
 public:
  void onClickAct();
};
