#include "game/traffic/car_tap.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"

using eng::Vec3;

namespace {
using T = car_tap::Trick;
using A = Audio_Controller;
}  // namespace

const car_tap::TrickEntry car_tap::kTricks[kTrickDraws] = {
    {T::Hop, &A::boin_se},             // 0
    {T::SlideLeft, &A::carhorn_se},    // 1
    {T::SlideRight, &A::po_se},        // 2
    {T::FlyLeft, &A::fuii2_se},        // 3
    {T::FlyRight, &A::fuii2_se},       // 4
    {T::Hop, &A::po_se},               // 5
    {T::Hop, &A::po_se},               // 6
    {T::Hop, &A::po_se},               // 7
    {T::Hop, &A::boin_se},             // 8
    {T::SlideLeft, &A::po_se},         // 9
    {T::SlideLeft, &A::po_se},         // 10
    {T::Hop, &A::paf_se},              // 11
    {T::Hop, &A::paf_se},              // 12
    {T::Hop, &A::paf_se},              // 13
    {T::Hop, &A::paf_se},              // 14
    {T::Hop, &A::boin_se},             // 15
    {T::Hop, &A::boin_se},             // 16
    {T::Hop, &A::boin_se},             // 17
    {T::Hop, &A::boin_se},             // 18
    {T::Hop, &A::carhorn2_se},         // 19
    {T::Hop, &A::boin_se},             // 20
    {T::Hop, &A::boin_se},             // 21
    {T::SlideLeft, &A::carhorn2_se},   // 22
    {T::SlideLeft, &A::carhorn2_se},   // 23
    {T::SlideLeft, &A::po_se},         // 24
    {T::SlideLeft, &A::po_se},         // 25
    {T::SlideLeft, &A::po_se},         // 26
    {T::SlideLeft, &A::po_se},         // 27
    {T::SlideLeft, &A::po_se},         // 28
    {T::SlideRight, &A::carhorn2_se},  // 29
    {T::SlideRight, &A::carhorn2_se},  // 30
};

void car_tap::Awake() {
  SE_script = find_sound_board(world());
}

void car_tap::Start() {
  anotherScript = find_heart_ledger(world());
  // The lane controller places a car before it starts: this is its lane position.
  originalPosition = object().position();
}

void car_tap::onClickAct() {
  const int draw = random().range(0, kTrickDraws);
  heart_chance(*this, ikkai2, kHeartOdds, heart_get, {0, 0.5f, 0}, anotherScript);
  play_trick(draw);
}

void car_tap::play_trick(int draw) {
  if (draw < 0 || draw >= kTrickDraws) return;
  const TrickEntry& entry = kTricks[draw];
  switch (entry.trick) {
    case Trick::Hop:
      jamp();
      break;
    case Trick::SlideLeft:
      slide(-2);
      break;
    case Trick::SlideRight:
      slide(2);
      break;
    case Trick::FlyLeft:
      fly(-200, 1080);
      break;
    case Trick::FlyRight:
      fly(200, -1080);
      break;
  }
  if (SE_script) (SE_script->*entry.sound)();
}

void car_tap::jamp() {
  eng::Tweens& tweens = world().system<eng::Tweens>();
  tweens.sequence()
      .append(tweens.move_y(object(), originalPosition.y + 0.5f, 0.1f).ease(eng::Ease::OutQuart))
      .interval(0.01f)
      .append(tweens.move_y(object(), originalPosition.y, 0.1f).ease(eng::Ease::OutBounce));
}

// Measured from where the car is now, so slides add up.
void car_tap::slide(float dx) {
  world().system<eng::Tweens>().move_x(object(), object().position().x + dx, 0.5f).ease(eng::Ease::OutQuad);
}

// Off the screen in one long hop, turning three whole times on the way; both tweens use the default easing.
void car_tap::fly(float dx, float turn) {
  eng::Tweens& tweens = world().system<eng::Tweens>();
  const Vec3 p = object().position();
  tweens.sequence()
      .append(tweens.jump(object(), {p.x + dx, p.y + 10, p.z}, 10, 1, 20))
      .join(tweens.rotate(object(), {0, 0, turn}, 2, eng::RotateMode::FullAngle));
}

void car_tap::CallFunction2() {
  if (anotherScript) anotherScript->AddHeartTap();
}

REGISTER_BEHAVIOUR(car_tap) {
  c.field("heart_get", &car_tap::heart_get)
      .method("onClickAct", &car_tap::onClickAct)
      .method("jamp", &car_tap::jamp)
      .method("CallFunction2", &car_tap::CallFunction2)
      .require_object("heart_get")
      .partner(kSoundBoard)
      .partner(kHeartLedger);
}
