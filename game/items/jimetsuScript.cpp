/*
 * Reads the animation state's length once in Start, then adds up frame times until the sum exceeds
 * it.
 */
#include "game/items/jimetsuScript.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"

void jimetsuScript::Start() {
  const eng::Animator* animator = object().animator();
  mLength = animator ? static_cast<float>(animator->state_length()) : 0;
  mCur = 0;
}

void jimetsuScript::Update() {
  mCur += delta_time();
  if (mCur > mLength) destroy(&object());
}

REGISTER_BEHAVIOUR(jimetsuScript) {}
