#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class heart_controller_Script;

// The special popup's use button. With 5 hearts or more it pays 5 through the ledger and starts the special
// time: the special-vehicle panel and the countdown come up under the canvas and the special button goes.
// With fewer it opens channel 2's heart-plus popup (the waiting card while that channel waits). Either way
// the special popup closes.
//
// The balance is the ledger's count at the tap, not the copy taken when the popup opened: a count spent in
// between (another popup's purchase) must not be paid again.
class SP_PopUp_Script : public eng::Behaviour {
 public:
  static constexpr int kPrice = 5;

  // Editor fields.
  eng::WeakRef canvas;  // found again at each use
  const eng::Prefab* SP_item_BTN = nullptr;
  const eng::Prefab* SP_Time = nullptr;
  const eng::Prefab* Heart_plus_0_j2_2 = nullptr;
  const eng::Prefab* Heart_plus_0_e2_2 = nullptr;
  const eng::Prefab* Heart_plus_1_j_2 = nullptr;
  const eng::Prefab* Heart_plus_1_e_2 = nullptr;

  void Start() override;
  void onClickAct();
  // Hooks: copy the ledger's count and channel 2's wait flag again; set the ledger's count; pay 5.
  void GetValue();
  void SetValue(int value);
  void CallFunction();

 private:
  heart_controller_Script* anotherScript = nullptr;  // lives as long as the scene
  int heart = 0;
  int ad_Timer2 = 0;
};
