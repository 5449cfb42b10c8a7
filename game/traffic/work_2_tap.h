#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;
class heart_controller_Script;
class work_Script;
namespace eng {
class Animator;
struct Prefab;
}  // namespace eng

// The tap reaction of a working machine: its working animation (trigger "tap") with a sound, then 2.7 s
// in which taps are dropped. Every accepted tap has a 1-in-20 chance of a heart.
//
// The behaviour sits on the object its animation moves, so that the animation's events reach its hooks.
class work_2_tap : public eng::Behaviour {
 public:
  static constexpr int kHeartOdds = 20;
  static constexpr double kWorkSeconds = 2.7;

  // Editor field.
  const eng::Prefab* heart_get = nullptr;

  void Awake() override;
  void Start() override;

  // The tap handler.
  void onClickAct();
  // Animation hooks: the arm sound, one heart for the ledger, and the machine's own working sound from the
  // work lane's table.
  void CallFunction();
  void CallFunction2();
  void CallFunction3();

 private:
  eng::Routine Jikansa();

  heart_controller_Script* anotherScript2 = nullptr;
  Audio_Controller* SE_script = nullptr;
  int ikkai = 0;  // 1 while the working animation runs
  eng::Animator* anim = nullptr;
  eng::WeakBehaviour<work_Script> anotherScript;
};
