#pragma once

#include "engine/core/behaviour.h"

// A menu piece that pops in when it starts: x and y swell to 1.1 and settle at 1; its depth stays.
class Menu_PopUp_Script : public eng::Behaviour {
 public:
  void Start() override;
};
