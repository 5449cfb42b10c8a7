/*
 * Swaps the current machine group for a new one on the first press that has a prefab to create.
 * The design decides whether that prefab is fixed or drawn from the list, and which audio source
 * gives the sparkle. Later presses only play the spent sound.
 */
#include "game/machines/buttons/MachineGroupButton.h"

#include "engine/anim/animator.h"
#include "engine/core/prefab.h"
#include "engine/media/audio.h"
#include "game/machines/buttons/bar_drift.h"
#include "game/machines/buttons/spent_button.h"

void MachineGroupButton::Awake() {
  if (!design_.own_sparkle) SE_script = find_sound_board(world());
}

void MachineGroupButton::Start() {
  anim = object().animator();
  anotherScript2 = find_ride_controller(world());
  if (design_.own_sparkle) audioSource = object().audio();
}

void MachineGroupButton::Update() {
  drift_up(*this);
}

void MachineGroupButton::onClickAct() {
  if (btn_on > 0) {
    play_spent(object(), spent_se);
    return;
  }
  const eng::Prefab* group = jyukys;
  int r = car_list;
  if (design_.random_pick) {
    if (list.empty()) return;
    // The upper bound is exclusive, so a list of 3 gives an index from 0 to 2.
    r = random().range(0, static_cast<int>(list.size()));
    group = list[static_cast<size_t>(r)];
  }
  if (!group) return;
  car_list = r;
  // The new group stands at resting size, so the grow button's cycle has to begin again at its
  // first step.
  SetValue2(0);
  if (design_.own_sparkle) {
    if (audioSource) audioSource->play_one_shot(kirakirarinn);
  } else if (SE_script) {
    SE_script->kirakira_se();
  }
  destroy(find_machine_group(world()));
  world().instantiate(*group, design_.place);
  if (anim) anim->SetBool("tap_jyukys", true);
  // Reached only once a group was created; a press that returned early leaves the button usable.
  btn_on = 1;
  show_spent(object());
}

void MachineGroupButton::SetValue2(int value) {
  if (GameControllerScript* ride = anotherScript2.get()) ride->SetBig_reset(value);
}
