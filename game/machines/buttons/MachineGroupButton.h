#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "game/common/partners.h"
#include "game/machines/machine_group.h"
#include "game/ride/Audio_Controller.h"
#include "game/ride/GameControllerScript.h"

namespace eng {
class Animator;
class AudioSource;
struct AudioClip;
struct Prefab;
}  // namespace eng

// What tells one machine-group button from another.
struct MachineGroupDesign {
  eng::Vec3 place;   // where the new group stands
  bool random_pick;  // a group drawn from `list` instead of `jyukys`
  bool own_sparkle;  // its own clip through its own audio source instead of the sound board's sparkle
};

// A free button of the bar that replaces the machine group with a new one at resting size (a set of working
// vehicles, the emergency working vehicle, or resting heavy machinery), with a sparkle. It works once, and
// drifts up the bar until it leaves the top. A press with no group to create is ignored. Once spent it
// looks spent, and a tap gives only the soft `spent_se`.
//
// hataraku_BTN, hataraku_random_BTN, jyukys_BTN and jyukys_BTN2 are this design.
class MachineGroupButton : public eng::Behaviour {
 public:
  // Editor fields (each class registers its own).
  const eng::Prefab* jyukys = nullptr;
  std::vector<const eng::Prefab*> list;
  const eng::AudioClip* kirakirarinn = nullptr;
  const eng::AudioClip* spent_se = nullptr;  // the soft "nothing more" of a tap once it is spent

  void Awake() override;
  void Start() override;
  void Update() override;
  void onClickAct();
  // Animation hook: sets Big_reset of the ride controller.
  void SetValue2(int value);

  int Btn_on() const { return btn_on; }
  int Car_list() const { return car_list; }

  template <class T>
  static void describe(eng::ClassBuilder<T>& c, const MachineGroupDesign& d) {
    using B = MachineGroupButton;
    c.method("onClickAct", &B::onClickAct)
        .method("SetValue2", &B::SetValue2)
        .field("spent_se", &B::spent_se)
        .require_object("spent_se")
        .partner(kRideController);
    if (d.random_pick)
      c.field("list", &B::list).require_min_size("list", 1).require_tag("list", kMachineGroupTag);
    else
      c.field("jyukys", &B::jyukys).require_object("jyukys").require_tag("jyukys", kMachineGroupTag);
    if (d.own_sparkle)
      c.field("kirakirarinn", &B::kirakirarinn).require_object("kirakirarinn");
    else
      c.partner(kSoundBoard);
  }

 protected:
  explicit MachineGroupButton(const MachineGroupDesign& design) : design_(design) {}

 private:
  const MachineGroupDesign& design_;
  eng::Animator* anim = nullptr;
  int btn_on = 0;
  int car_list = 0;
  eng::WeakBehaviour<GameControllerScript> anotherScript2;
  Audio_Controller* SE_script = nullptr;
  eng::AudioSource* audioSource = nullptr;
};
