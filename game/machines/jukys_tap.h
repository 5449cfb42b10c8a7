#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class heart_controller_Script;
namespace eng {
class Animator;
class AudioSource;
struct AudioClip;
struct Prefab;
}  // namespace eng

// The machinery of the resting machine group. A tap plays its working animation and sound, and for a
// second in the middle of it the water jet shows; the machine is free again after 2.7 s. The first tap has
// a 1-in-10 chance to release a heart.
class jukys_tap : public eng::Behaviour {
 public:
  static constexpr int kHeartOdds = 10;

  // Editor fields.
  const eng::Prefab* heart_get = nullptr;
  eng::WeakRef housui;  // the water jet; may be empty: then the object tagged "housui" is used
  const eng::AudioClip* se = nullptr;

  void Start() override;
  void onClickAct();
  // Animation hook: one heart for the ledger.
  void CallFunction();

  int Ikkai() const { return ikkai; }

 private:
  eng::Routine Jikansa();

  heart_controller_Script* anotherScript = nullptr;
  eng::AudioSource* audioSource = nullptr;
  int ikkai = 0;
  eng::Animator* anim = nullptr;
  int ikkai2 = 0;
};
