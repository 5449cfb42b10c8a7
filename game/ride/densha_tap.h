#pragma once

#include "engine/core/behaviour.h"

class Audio_Controller;
class heart_controller_Script;
namespace eng {
struct Prefab;
}

// The tap reaction of a rear train: the horn, a short hop, and on the first tap a 1-in-20 chance of a heart.
class densha_tap : public eng::Behaviour {
 public:
  static constexpr float kHopY = 2.9f;
  static constexpr float kTrackY = 2.4f;
  static constexpr double kHopTime = 0.05;
  static constexpr int kHeartOdds = 20;

  // Editor field.
  const eng::Prefab* heart_get = nullptr;

  void Awake() override;
  void Start() override;

  // The tap handler.
  void onClickAct();
  // Animation hook: one heart for the ledger.
  void CallFunction2();

 private:
  eng::Routine jikansa();
  void set_height(float y);

  heart_controller_Script* anotherScript = nullptr;
  int ikkai2 = 0;
  Audio_Controller* SE_script = nullptr;
};
