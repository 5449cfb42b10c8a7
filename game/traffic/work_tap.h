#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;
class heart_controller_Script;
class work_Script;
namespace eng {
struct Prefab;
}

// The tap reaction of a plain work vehicle: a hop or a dash forward, each with its sound. There is no tap
// lock; the first tap has a 1-in-20 chance to release a heart.
class work_tap : public eng::Behaviour {
 public:
  static constexpr int kHeartOdds = 20;
  static constexpr float kDash = 5;  // units to the right

  // Editor field.
  const eng::Prefab* heart_get = nullptr;

  void Start() override;

  // The tap handler: draws hop or dash, offers the heart chance on the first tap, plays the trick.
  void onClickAct();
  // Plays a drawn trick: 1 dash, 0 hop.
  void play_trick(int draw);
  // The hop: up 0.5 from the lane and back down onto it.
  void jamp();
  // Animation hook: one heart for the ledger.
  void CallFunction2();

 private:
  int ikkai2 = 0;
  Audio_Controller* SE_script = nullptr;
  heart_controller_Script* anotherScript2 = nullptr;
  eng::Vec3 originalPosition;
  eng::WeakBehaviour<work_Script> anotherScript;
};
