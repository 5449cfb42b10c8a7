#pragma once

#include "engine/core/behaviour.h"
#include "game/machines/machine_group.h"

namespace eng {
class Animator;
class AudioSource;
struct AudioClip;
}  // namespace eng

// What tells one big machine from another: how far right it runs back before it settles.
struct BigMachineDesign {
  float overshoot_x;
};

// A big machine in place of the machine group. The first tap plays its working animation and sound; once
// that is over (2.7 s), the next tap sends it off: a dash to the left, back past its spot to the right, and a
// slow settle to the left, in fixed steps per frame. Then the next tap plays the animation again.
//
// bigbull_tap, bigcrane_tap, bigdump_tap and bigshovel_tap are this design, each with its own
// BigMachineDesign.
class BigMachine : public eng::Behaviour {
 public:
  static constexpr float kWorkSeconds = 2.7f;

  // Editor fields: the working sound and the engine sound at the start of the drive.
  const eng::AudioClip* se = nullptr;
  const eng::AudioClip* se2 = nullptr;

  void Start() override;
  void Update() override;
  void onClickAct();

  int Dousa() const { return dousa; }
  int Zengo() const { return zengo; }
  int Ikkai() const { return ikkai; }

  template <class T>
  static void describe(eng::ClassBuilder<T>& c) {
    c.field("se", &BigMachine::se)
        .field("se2", &BigMachine::se2)
        .method("onClickAct", &BigMachine::onClickAct)
        .require_object("se")
        .require_object("se2");
  }

 protected:
  explicit BigMachine(const BigMachineDesign& design) : design_(design) {}

 private:
  eng::Routine Jikansa();
  void step_x(float dx);

  const BigMachineDesign& design_;
  eng::AudioSource* audioSource = nullptr;
  int ikkai = 0;  // 1 while the working animation runs
  int zengo = 0;  // 0 standing, 1 dashing left, 2 back to the right, 3 settling to the left
  eng::Animator* anim = nullptr;
  int dousa = 0;  // 0: the next tap works, 1: the next tap drives
};
