#include "game/traffic/work_tap.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/ride/Audio_Controller.h"
#include "game/traffic/road_hop.h"
#include "game/traffic/work_Script.h"

void work_tap::Start() {
  anotherScript2 = find_heart_ledger(world());
  // The lane controller places a vehicle before it starts: this is its lane position.
  originalPosition = object().position();
  SE_script = find_sound_board(world());
  anotherScript = find_work_object(world());
}

void work_tap::onClickAct() {
  const int draw = random().range(0, 2);
  heart_chance(*this, ikkai2, kHeartOdds, heart_get, {0, 0.5f, 0}, anotherScript2);
  play_trick(draw);
}

void work_tap::play_trick(int draw) {
  if (draw == 1) {
    // Measured from where the vehicle is now; the lane replaces it if this takes it past the edge.
    world()
        .system<eng::Tweens>()
        .move_x(object(), object().position().x + kDash, 0.5f)
        .ease(eng::Ease::OutQuad);
    if (SE_script) SE_script->track_se();
  } else if (draw == 0) {
    jamp();
    if (SE_script) SE_script->boin_se();
  }
}

void work_tap::jamp() {
  play_road_hop(object(), originalPosition.y);
}

void work_tap::CallFunction2() {
  if (anotherScript2) anotherScript2->AddHeartTap();
}

REGISTER_BEHAVIOUR(work_tap) {
  c.field("heart_get", &work_tap::heart_get)
      .method("onClickAct", &work_tap::onClickAct)
      .method("jamp", &work_tap::jamp)
      .method("CallFunction2", &work_tap::CallFunction2)
      .require_object("heart_get")
      .partner(kSoundBoard)
      .partner(kHeartLedger)
      .partner(kWorkObject);
}
