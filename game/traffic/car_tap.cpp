/*
 * Turns each tap on a car into a random trick with its sound, and a rare heart. A tap draws an
 * index, offers the heart chance, then looks the index up in a table that pairs a movement with a
 * sound board method. The movements are tweens on the car itself, and nothing here waits for an
 * earlier one to end. Awake and Start must run first, since they find the partners and save the
 * height that hops use.
 */
#include "game/traffic/car_tap.h"

#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/ride/Audio_Controller.h"
#include "game/traffic/road_hop.h"

using eng::Vec3;

namespace {
using A = Audio_Controller;
}  // namespace

// The draw is the index, so repeated rows set the odds: 16 of the 31 rows hop, 10 slide left, 3
// slide right and one flies each way. A change in the number of rows needs the same change in
// kTrickDraws, or the missing rows would hold a null sound.
const car_tap::TrickEntry car_tap::kTricks[kTrickDraws] = {
    {Trick::Hop, &A::boin_se},             // 0
    {Trick::SlideLeft, &A::carhorn_se},    // 1
    {Trick::SlideRight, &A::po_se},        // 2
    {Trick::FlyLeft, &A::fuii2_se},        // 3
    {Trick::FlyRight, &A::fuii2_se},       // 4
    {Trick::Hop, &A::po_se},               // 5
    {Trick::Hop, &A::po_se},               // 6
    {Trick::Hop, &A::po_se},               // 7
    {Trick::Hop, &A::boin_se},             // 8
    {Trick::SlideLeft, &A::po_se},         // 9
    {Trick::SlideLeft, &A::po_se},         // 10
    {Trick::Hop, &A::paf_se},              // 11
    {Trick::Hop, &A::paf_se},              // 12
    {Trick::Hop, &A::paf_se},              // 13
    {Trick::Hop, &A::paf_se},              // 14
    {Trick::Hop, &A::boin_se},             // 15
    {Trick::Hop, &A::boin_se},             // 16
    {Trick::Hop, &A::boin_se},             // 17
    {Trick::Hop, &A::boin_se},             // 18
    {Trick::Hop, &A::carhorn2_se},         // 19
    {Trick::Hop, &A::boin_se},             // 20
    {Trick::Hop, &A::boin_se},             // 21
    {Trick::SlideLeft, &A::carhorn2_se},   // 22
    {Trick::SlideLeft, &A::carhorn2_se},   // 23
    {Trick::SlideLeft, &A::po_se},         // 24
    {Trick::SlideLeft, &A::po_se},         // 25
    {Trick::SlideLeft, &A::po_se},         // 26
    {Trick::SlideLeft, &A::po_se},         // 27
    {Trick::SlideLeft, &A::po_se},         // 28
    {Trick::SlideRight, &A::carhorn2_se},  // 29
    {Trick::SlideRight, &A::carhorn2_se},  // 30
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
  // ikkai2 is a member so that the count lasts from one tap to the next.
  heart_chance(*this, ikkai2, kHeartOdds, heart_get, {0, 0.5f, 0}, anotherScript);
  play_trick(draw);
}

void car_tap::play_trick(int draw) {
  // A draw outside the table does nothing at all, neither trick nor sound.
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
  // Without a sound board the trick still plays, silently.
  if (SE_script) (SE_script->*entry.sound)();
}

void car_tap::jamp() {
  // The saved height is the base, because a tap in mid-hop would otherwise take a raised height
  // for the road.
  play_road_hop(object(), originalPosition.y);
}

// Measured from where the car is now, so slides add up.
void car_tap::slide(float dx) {
  // From x = 5, a slide of -2 ends at 3, and another one after it at 1.
  world().system<eng::Tweens>().move_x(object(), object().position().x + dx, 0.5f).ease(eng::Ease::OutQuad);
}

// Off the screen in one long hop, turning three whole times on the way; both tweens use the default easing.
void car_tap::fly(float dx, float turn) {
  eng::Tweens& tweens = world().system<eng::Tweens>();
  const Vec3 p = object().position();
  // The join starts the turn together with the jump; 1080 degrees is 3 x 360, so the car ends
  // upright.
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
