#pragma once

#include "engine/core/behaviour.h"

class Audio_Controller;

// The review popup's opening: a flat swell to full size, tied to the popup.
class PopUp_Script_review : public eng::Behaviour {
 public:
  void Awake() override;
  void popup_open_se();
  void popup_close_se();

 private:
  Audio_Controller* SE_script = nullptr;
};
