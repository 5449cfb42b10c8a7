#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;

// The one-time how-to-play button: pops into view; a tap opens the popup and removes the button.
class howto_pop_Script : public eng::Behaviour {
 public:
  eng::WeakRef canvas;
  const eng::Prefab* howto_e = nullptr;
  const eng::Prefab* howto_j = nullptr;

  void Awake() override;
  void Start() override;
  void onClickAct();
  void popup_open_se();

 private:
  Audio_Controller* SE_script = nullptr;
};
