#pragma once

#include "engine/core/behaviour.h"

class Audio_Controller;

// The how-to-play popup's close button: pops in with the popup; a tap removes the popup (tag "howto").
class howto_close_Script : public eng::Behaviour {
 public:
  void Awake() override;
  void onClickAct();
  void popup_close_se();

 private:
  Audio_Controller* SE_script = nullptr;
};
