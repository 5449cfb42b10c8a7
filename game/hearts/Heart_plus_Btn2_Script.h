#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;
class heart_controller_Script;

// The heart button inside a popup: opens channel 2's heart-plus popup (the offer, or the waiting card while
// channel 2 waits) in place of the popup that holds the button.
class Heart_plus_Btn2_Script : public eng::Behaviour {
 public:
  // Editor fields.
  eng::WeakRef canvas;  // found again at each tap
  const eng::Prefab* Heart_plus_0_j2 = nullptr;
  const eng::Prefab* Heart_plus_0_e2 = nullptr;
  const eng::Prefab* Heart_plus_1_j = nullptr;
  const eng::Prefab* Heart_plus_1_e = nullptr;

  void Start() override;
  void onClickAct();
  // Hook: copies channel 2's wait flag again.
  void GetValue();

 private:
  Audio_Controller* SE_script = nullptr;             // lives as long as the scene
  heart_controller_Script* anotherScript = nullptr;  // likewise
  int ad_Timer2 = 0;
};
