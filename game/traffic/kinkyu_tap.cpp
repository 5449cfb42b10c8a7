#include "game/traffic/kinkyu_tap.h"

#include "engine/anim/animator.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/traffic/kinkyu_Script.h"

namespace {

// The vehicle's animator: its own, or that of the child that draws its lights (an animation shows only on
// the object it belongs to).
eng::Animator* vehicle_animator(eng::Object& vehicle) {
  if (vehicle.animator()) return vehicle.animator();
  for (eng::Object* child : vehicle.children())
    if (child->animator()) return child->animator();
  return nullptr;
}

}  // namespace

void kinkyu_tap::Start() {
  anim = vehicle_animator(object());
  anotherScript = find_kinkyu_object(world());
  anotherScript2 = find_heart_ledger(world());
}

void kinkyu_tap::onClickAct() {
  if (ikkai != 0) return;
  if (anim) anim->SetBool("tap_kinkyu", true);
  SetValue(1);  // the rush starts with the next frame's step
  CallFunction();
  ikkai = 1;
  heart_chance(*this, ikkai2, kHeartOdds, heart_get, {0, 0.5f, 0}, anotherScript2);
}

void kinkyu_tap::SetValue(int value) {
  if (kinkyu_Script* lane = anotherScript.get()) lane->SetTap_kinkyu(value);
}

void kinkyu_tap::CallFunction() {
  if (kinkyu_Script* lane = anotherScript.get()) lane->tap_audio();
}

void kinkyu_tap::CallFunction2() {
  if (anotherScript2) anotherScript2->AddHeartTap();
}

REGISTER_BEHAVIOUR(kinkyu_tap) {
  c.field("heart_get", &kinkyu_tap::heart_get)
      .method("onClickAct", &kinkyu_tap::onClickAct)
      .method("SetValue", &kinkyu_tap::SetValue)
      .method("CallFunction", &kinkyu_tap::CallFunction)
      .method("CallFunction2", &kinkyu_tap::CallFunction2)
      .require_object("heart_get")
      .partner(kKinkyuObject)
      .partner(kHeartLedger);
}
