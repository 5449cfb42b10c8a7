#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace eng {
struct AudioClip;
class AudioSource;
}  // namespace eng

// The special button: a tap plays its sound and opens the special popup under the canvas. While the popup it
// opened is still there, further taps are ignored, so that one special time is offered by one popup.
class BTN_SP_Script : public eng::Behaviour {
 public:
  // Editor fields.
  const eng::AudioClip* se = nullptr;
  const eng::Prefab* SP_pop_j = nullptr;
  const eng::Prefab* SP_pop_e = nullptr;
  eng::WeakRef canvas;  // found again at each tap

  void Start() override;
  void onClickAct();

 private:
  eng::AudioSource* audioSource = nullptr;
  eng::WeakRef open_popup;
};
