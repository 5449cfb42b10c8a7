#pragma once

#include "engine/core/behaviour.h"

class Audio_Controller;

// A popup's close button: plays the closing sound and removes the popup it belongs to (see own_popup.h).
class PopUp_close_Script : public eng::Behaviour {
 public:
  void Start() override;
  void onClickAct();

 private:
  Audio_Controller* SE_script = nullptr;
};
