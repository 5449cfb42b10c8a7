/*
 * Runs the tap-and-drive cycle on shared state numbers. onClickAct accepts a tap only when neither
 * the work wait nor a drive is under way, Jikansa arms the drive once the wait is over, and Update
 * moves the machine leg by leg until it stands again.
 */
#include "game/machines/BigMachine.h"

#include "engine/anim/animator.h"
#include "engine/media/audio.h"

void BigMachine::Start() {
  audioSource = object().audio();
  anim = own_animator(object());
}

void BigMachine::onClickAct() {
  if (dousa == 1) {
    if (zengo != 0) return;
    if (audioSource) audioSource->play_one_shot(se2);
    zengo = 1;
  } else if (dousa == 0 && ikkai == 0) {
    if (anim) anim->SetTrigger("tap_jukys");
    ikkai = 1;
    if (audioSource) audioSource->play_one_shot(se);
    start_routine(Jikansa());
  }
}

eng::Routine BigMachine::Jikansa() {
  co_await eng::wait_seconds(kWorkSeconds);
  ikkai = 0;
  dousa = 1;
}

// Steps per frame, not scaled by the frame time, along the machine's own x axis.
void BigMachine::step_x(float dx) {
  object().translate_local({dx, 0, 0});
}

void BigMachine::Update() {
  switch (zengo) {
    case 1:
      step_x(-0.2f);
      // Steps follow the local x axis but limits are world x, so a leg ends only if the two axes
      // point the same way.
      if (object().position().x < -3) zengo = 2;
      break;
    case 2:
      step_x(0.05f);
      if (object().position().x > design_.overshoot_x) zengo = 3;
      break;
    case 3:
      step_x(-0.05f);
      if (object().position().x < 0) {
        zengo = 0;
        dousa = 0;
      }
      break;
    default:
      break;
  }
}
