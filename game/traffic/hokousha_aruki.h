#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace eng {
class AudioSource;
struct AudioClip;
}  // namespace eng

// The pedestrian at the crossing. On arrival both signals ("shingou_f", "shingou_r") switch on and the
// crossing chirps (`se`) at 0, 5, 10 and 13 s; at 10 s the pedestrian steps onto the road in front of the
// traffic ("hokousha" comes to depth 5), the footsteps (`hodou`) play, and it walks down the screen at 0.8
// units a second. The far signal goes off at 20 s. Below y = -10 the pedestrian is gone with the crossing
// ("shingo_t"), and both signals are off. Every tap chirps. Sounds play on the pedestrian's own audio source.
class hokousha_aruki : public eng::Behaviour {
 public:
  static constexpr float kWalkSpeed = 0.8f;  // units a second, down the screen
  static constexpr float kDrift = 0.001f;    // units a frame, to the left
  static constexpr float kGoneBelow = -10;
  static constexpr float kWalkingDepth = 5;

  // Editor fields.
  const eng::AudioClip* hodou = nullptr;  // setting off
  const eng::AudioClip* se = nullptr;     // the crossing's chirp

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void onClickAct();
  // Animation hooks; they do nothing.
  void CallFunction() {}
  void SetValue(int /*value*/) {}

  bool walking() const { return aruku == 1; }

 private:
  eng::Routine hokousha_jikansa();
  static void set_signal(const eng::WeakRef& signal, bool on);
  void play(const eng::AudioClip* clip);

  int aruku = 0;
  eng::WeakRef anim_shingou_f;  // the signals, whose animation flag "shingou_on" shows them lit
  eng::WeakRef anim_shingou_r;
  eng::AudioSource* audioSource = nullptr;  // this object's own
};
