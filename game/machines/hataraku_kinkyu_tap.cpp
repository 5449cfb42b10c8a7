#include "game/machines/hataraku_kinkyu_tap.h"

#include "engine/anim/animator.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/machines/machine_group.h"

void hataraku_kinkyu_tap::Start() {
  audioSource = object().audio();
  anim = own_animator(object());
  anotherScript = find_heart_ledger(world());
}

void hataraku_kinkyu_tap::onClickAct() {
  if (ikkai != 0) return;
  if (audioSource) audioSource->play_one_shot(se);
  if (anim) anim->SetBool("tap_kinkyu", true);
  ikkai = 1;
}

void hataraku_kinkyu_tap::Update() {
  // The vehicle is the machine group: its own x, read before it moves.
  const float p = object().position().x;
  if (ikkai == 1) {
    object().translate_local({-0.3f, 0, 0});
    if (p < -18) {
      // Back in from the right at the height and depth it left from: (18, -1.9, 13) where its button put
      // it, and where a swollen group's root stands, so its ground stays put.
      const eng::Vec3 at = object().position();
      object().set_position({18, at.y, at.z});
      ikkai = 2;
    }
  } else if (ikkai == 2 && p > 0) {
    object().translate_local({-0.5f, 0, 0});
    if (p < 1) {
      if (random().range(0, kHeartOdds) == 0) {
        if (heart_get) world().instantiate(*heart_get, object().position() + eng::Vec3{0, 0.5f, 0});
        if (anotherScript) anotherScript->AddHeartTap();
      }
      if (anim) anim->SetBool("tap_kinkyu", false);
      ikkai = 0;
    }
  }
}

void hataraku_kinkyu_tap::CallFunction() {
  if (anotherScript) anotherScript->AddHeartTap();
}

REGISTER_BEHAVIOUR(hataraku_kinkyu_tap) {
  c.field("se", &hataraku_kinkyu_tap::se)
      .field("heart_get", &hataraku_kinkyu_tap::heart_get)
      .method("onClickAct", &hataraku_kinkyu_tap::onClickAct)
      .method("CallFunction", &hataraku_kinkyu_tap::CallFunction)
      .require_object("se")
      .require_object("heart_get")
      .partner(kHeartLedger);
}
