#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class heart_controller_Script;
namespace eng {
class Animator;
class AudioSource;
struct AudioClip;
}  // namespace eng

// The heart button: a tap opens channel 1's heart-plus popup (the offer of a little film for 5 hearts, or the
// waiting card while the channel waits), and the button bounces whenever the heart ledger gains a heart.
// While the popup it opened is still there, further taps are ignored: offers opened one over another would
// let their ads be watched back to back, past the channel's wait.
class Heart_plus_Btn_Script : public eng::Behaviour {
 public:
  // Editor fields.
  const eng::AudioClip* se = nullptr;
  eng::WeakRef canvas;
  const eng::Prefab* Heart_plus_0_j = nullptr;
  const eng::Prefab* Heart_plus_0_e = nullptr;
  const eng::Prefab* Heart_plus_1_j = nullptr;
  const eng::Prefab* Heart_plus_1_e = nullptr;

  // The button's animator is taken as soon as it exists, so that a heart gained before the button's own start
  // still bounces it; it is taken again when the button starts.
  void Awake() override;
  void Start() override;

  void onClickAct();
  // Fires the "tap" animation of the button.
  void Heart_pop();
  // Hook: copies channel 1's wait flag again.
  void GetValue();

 private:
  eng::Animator* anim = nullptr;
  eng::AudioSource* audioSource = nullptr;
  heart_controller_Script* anotherScript = nullptr;  // lives as long as the scene
  int ad_Timer = 0;
  eng::WeakRef open_popup;
};
