#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace eng {
struct AudioClip;
class Animator;
class AudioSource;
}  // namespace eng

// The permanent how-to-play button: wiggles, plays its sound and opens the popup at every tap.
class howtoBtnScript : public eng::Behaviour {
 public:
  eng::WeakRef canvas;
  const eng::Prefab* howto_j = nullptr;
  const eng::Prefab* howto_e = nullptr;
  const eng::AudioClip* se = nullptr;

  void Start() override;
  void onClickAct();

 private:
  eng::AudioSource* audioSource = nullptr;
  eng::Animator* anim = nullptr;
};
