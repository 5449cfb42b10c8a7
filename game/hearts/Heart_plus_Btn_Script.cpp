#include "game/hearts/Heart_plus_Btn_Script.h"

#include "engine/anim/animator.h"

void Heart_plus_Btn_Script::Awake() {
  anim = object().animator();
}

void Heart_plus_Btn_Script::Start() {
  anim = object().animator();
}

void Heart_plus_Btn_Script::Heart_pop() {
  if (anim) anim->SetTrigger("tap");
}

REGISTER_BEHAVIOUR(Heart_plus_Btn_Script) {
  c.method("Heart_pop", &Heart_plus_Btn_Script::Heart_pop);
}
