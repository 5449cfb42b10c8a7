#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class kinkyu_Script;
class heart_controller_Script;
namespace eng {
class Animator;
struct Prefab;
}  // namespace eng

// The tap reaction of an emergency vehicle: the first tap switches on its lights and siren and sends it
// rushing until it leaves the screen, with a 1-in-10 chance of a heart; later taps do nothing.
class kinkyu_tap : public eng::Behaviour {
 public:
  static constexpr int kHeartOdds = 10;

  // Editor field.
  const eng::Prefab* heart_get = nullptr;

  void Start() override;

  // The tap handler.
  void onClickAct();
  // Animation hooks: the lane's rush flag, the siren, one heart for the ledger.
  void SetValue(int value);
  void CallFunction();
  void CallFunction2();

 private:
  eng::WeakBehaviour<kinkyu_Script> anotherScript;
  int ikkai2 = 0;
  int ikkai = 0;  // 1 once the tap was taken
  eng::Animator* anim = nullptr;
  heart_controller_Script* anotherScript2 = nullptr;
};
