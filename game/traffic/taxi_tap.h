#pragma once

#include "engine/core/behaviour.h"

class heart_controller_Script;
namespace eng {
class AudioSource;
struct AudioClip;
struct Prefab;
}  // namespace eng

// A tapped taxi bounces up 0.3 and back 0.05 s later, and plays its own horn on its own audio source. No tap
// lock: every tap sounds and bounces, each lowering undoing its own raise. The first tap has a 1-in-20 heart
// chance.
class taxi_tap : public eng::Behaviour {
 public:
  static constexpr int kHeartOdds = 20;
  static constexpr float kBounce = 0.3f;
  static constexpr double kBounceSeconds = 0.05;

  // Editor fields.
  const eng::AudioClip* se = nullptr;  // the taxi's own horn
  const eng::Prefab* heart_get = nullptr;

  void Start() override;
  void onClickAct();
  // Animation hook: one heart for the ledger.
  void CallFunction2();

 private:
  eng::Routine jikansa();
  void raise(float dy);

  eng::AudioSource* audioSource = nullptr;  // the taxi's own: lives as long as the behaviour
  heart_controller_Script* anotherScript = nullptr;
  int ikkai2 = 0;
};
