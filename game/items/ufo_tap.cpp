/*
 * Answers a tap on the UFO: the burst and the heart prefab are created at the place it held when
 * tapped, and its object is destroyed. Two partners then hear of it through SetValue and
 * CallFunction: the spawner, whose switch goes to 1, and the heart ledger, which counts the heart.
 */
#include "game/items/ufo_tap.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/items/ufo_Script.h"
#include "game/ride/Audio_Controller.h"

void ufo_tap::Awake() {
  SE_script = find_sound_board(world());
}

void ufo_tap::Start() {
  if (SE_script) SE_script->ufo_se();
  anotherScript = find_ufo_object(world());
  anotherScript2 = find_heart_ledger(world());
}

void ufo_tap::onClickAct() {
  if (ikkai != 0) return;
  // Set before anything is created, so that a second tap reaching the object returns above.
  ikkai = 1;
  const eng::Vec3 at = object().position();
  if (UFO_bakuha) world().instantiate(*UFO_bakuha, at);
  destroy(&object());
  // With its switch at 1 the spawner's Update returns early, so the jitter stops before the
  // visit's 8 s are over.
  SetValue(1);
  if (heart_get) world().instantiate(*heart_get, at);
  CallFunction();
}

void ufo_tap::SetValue(int value) {
  if (ufo_Script* spawner = anotherScript.get()) spawner->SetIkkai(value);
}

void ufo_tap::CallFunction() {
  if (anotherScript2) anotherScript2->AddHeartTap();
}

REGISTER_BEHAVIOUR(ufo_tap) {
  c.field("UFO_bakuha", &ufo_tap::UFO_bakuha)
      .field("heart_get", &ufo_tap::heart_get)
      .method("onClickAct", &ufo_tap::onClickAct)
      .method("SetValue", &ufo_tap::SetValue)
      .method("CallFunction", &ufo_tap::CallFunction)
      .require_object("UFO_bakuha")
      .require_object("heart_get")
      .partner(kSoundBoard)
      .partner(kUFOObject)
      .partner(kHeartLedger);
}
