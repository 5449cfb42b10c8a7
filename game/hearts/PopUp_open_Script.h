#pragma once

#include "engine/core/behaviour.h"

class Audio_Controller;

// A popup that swells open as soon as it is created.
class PopUp_open_Script : public eng::Behaviour {
 public:
  void Awake() override;
  void popup_open_se();

 private:
  Audio_Controller* SE_script = nullptr;
};
