#pragma once

#include "engine/core/behaviour.h"

class heart_controller_Script;
namespace eng {
class Animator;
class AudioSource;
struct AudioClip;
struct Prefab;
}  // namespace eng

// The emergency working vehicle, itself a machine group. A tap at its spot sounds it and lights it up; it
// races off to the left, comes back in from the right to its spot, and every run home has a 1-in-10 chance
// to leave a heart. Taps while it is out are ignored. Steps are per frame, not scaled by the frame time.
class hataraku_kinkyu_tap : public eng::Behaviour {
 public:
  static constexpr int kHeartOdds = 10;

  // Editor fields.
  const eng::AudioClip* se = nullptr;
  const eng::Prefab* heart_get = nullptr;

  void Start() override;
  void Update() override;
  void onClickAct();
  // Animation hook: one heart for the ledger.
  void CallFunction();

  // 0 at its spot, 1 racing off to the left, 2 coming back from the right.
  int Ikkai() const { return ikkai; }

 private:
  eng::AudioSource* audioSource = nullptr;
  int ikkai = 0;
  eng::Animator* anim = nullptr;
  heart_controller_Script* anotherScript = nullptr;
};
