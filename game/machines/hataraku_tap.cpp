/*
 * Runs a vehicle's tap tricks as chains of tweens, callbacks and delayed calls. onClickAct draws a
 * row of kTricks; play_trick takes the lock ikkaitap, starts the movement, plays the row's sound
 * and offers the heart. Rises, dashes and double jumps return through go_home, and the kill
 * callback of that move frees the lock. Loops hang the vehicle under a temporary centre, turn the
 * centre, then put the vehicle back under its group before landing it. Start must run first, since
 * the ways home are computed from the parent and pose it records.
 */
#include "game/machines/hataraku_tap.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/common/heart_chance.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "game/ride/Audio_Controller.h"

using eng::Vec3;

namespace {
using A = Audio_Controller;
}  // namespace

// The row number is the draw. kTrickDraws is both the array size and the bound of the draw, so a
// new row needs it raised.
const hataraku_tap::TrickEntry hataraku_tap::kTricks[kTrickDraws] = {
    {Trick::MoveUp, &A::po_se},               // 0
    {Trick::MoveForward, &A::mix_se_se},      // 1
    {Trick::JumpAndMove, &A::paf_se},         // 2
    {Trick::MoveUpAndRotate_1, &A::boin_se},  // 3
    {Trick::MoveUpAndRotate_2, &A::boin_se},  // 4
    {Trick::Moveback, &A::carhorn2_se},       // 5
    {Trick::MoveUpAndRotate_3, &A::fuii_se},  // 6
    {Trick::MoveUpAndRotate_4, &A::fuii_se},  // 7
};

void hataraku_tap::Awake() {
  SE_script = find_sound_board(world());
}

void hataraku_tap::Start() {
  anotherScript = find_heart_ledger(world());
  home_group = object().parent();
  originalPosition = object().local_position();
  home_scale = object().local_scale();
  home_rotation = object().local_rotation();
}

// Applies the group's present matrix to the recorded local position: with an unrotated group at
// (0, -1.9, 13) and scale 2, a local (1, 0, 0) gives (2, -1.9, 13). Without a group the recorded
// position is returned as it is.
Vec3 hataraku_tap::home() const {
  eng::Object* group = home_group.get();
  return group ? group->world_matrix().apply(originalPosition) : originalPosition;
}

void hataraku_tap::onClickAct() {
  if (ikkaitap != 0) return;
  play_trick(random().range(0, kTrickDraws));
}

void hataraku_tap::play_trick(int r) {
  if (ikkaitap != 0 || r < 0 || r >= kTrickDraws) return;
  // A loop unlocks when its sequence ends, before its landing is over, so a tap can find the
  // vehicle off home. The limit is a squared distance: 1e-10 stands for 0.00001 units.
  const Vec3 d = object().position() - home();
  if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) go_home(0).ease(eng::Ease::OutBounce).link(object());
  ikkaitap = 1;
  const TrickEntry& entry = kTricks[r];
  switch (entry.trick) {
    case Trick::MoveUp:
      MoveUp();
      break;
    case Trick::MoveForward:
      MoveForward();
      break;
    case Trick::JumpAndMove:
      JumpAndMove();
      break;
    case Trick::MoveUpAndRotate_1:
      MoveUpAndRotate_1();
      break;
    case Trick::MoveUpAndRotate_2:
      MoveUpAndRotate_2();
      break;
    case Trick::Moveback:
      Moveback();
      break;
    case Trick::MoveUpAndRotate_3:
      MoveUpAndRotate_3();
      break;
    case Trick::MoveUpAndRotate_4:
      MoveUpAndRotate_4();
      break;
  }
  if (SE_script) (SE_script->*entry.sound)();
  TrySpawnHeart();
}

// Clears only the flag; tweens already running carry on.
void hataraku_tap::ResetIkkai() {
  ikkaitap = 0;
}

void hataraku_tap::CallFunction2() {
  if (anotherScript) anotherScript->AddHeartTap();
}

void hataraku_tap::TrySpawnHeart() {
  heart_chance(*this, ikkai2, kHeartOdds, heart_get, {0, 0.5f, 0}, anotherScript);
}

// Rises to half a unit above home rather than above the present height, so repeated taps cannot
// add up. The lock lasts about 0.53 s: 0.01 up, 0.02 waiting, 0.5 back.
void hataraku_tap::MoveUp() {
  const Vec3 p = object().position();
  world()
      .system<eng::Tweens>()
      .move(object(), {p.x, home().y + 0.5f, kTrickDepth}, 0.01f)
      .on_complete([this] { invoke("ReturnToOriginalPositionWithBounce", 0.02); })
      .link(object());
}

// A local target stays right while the group is rescaled; the world target in the other branch is
// fixed when the move starts. The first test keeps a missing parent from matching a missing group.
eng::Tween hataraku_tap::go_home(float seconds) {
  eng::Tweens& tweens = world().system<eng::Tweens>();
  if (object().parent() && object().parent() == home_group.get())
    return tweens.local_move(object(), originalPosition, seconds);
  return tweens.move(object(), home(), seconds);
}

void hataraku_tap::ReturnToOriginalPositionWithBounce() {
  go_home(0.5f).ease(eng::Ease::OutBounce).on_kill([this] { unlock(); });
}

// Changes x alone. With home at x = 1, MoveForward covers 2.5 units and Moveback only 0.5; either
// way the trip takes about 1.05 s.
void hataraku_tap::dash_to(float x) {
  world()
      .system<eng::Tweens>()
      .move_x(object(), x, 0.5f)
      .on_complete([this] { invoke("ReturnToOriginalPosition", 0.05); })
      .link(object());
}

// To the absolute x = -1.5 or 1.5, wherever home is.
void hataraku_tap::MoveForward() {
  dash_to(-1.5f);
}

void hataraku_tap::Moveback() {
  dash_to(1.5f);
}

void hataraku_tap::ReturnToOriginalPosition() {
  go_home(0.5f).on_kill([this] { unlock(); });
}

void hataraku_tap::JumpAndMove() {
  const Vec3 O = home();
  eng::Tweens& tweens = world().system<eng::Tweens>();
  tweens.jump(object(), {-2, O.y, O.z}, 1, 1, 0.5f)
      .on_complete([this] {
        // Home is read again because the group may have been rescaled during the first jump.
        const Vec3 O2 = home();
        world()
            .system<eng::Tweens>()
            .jump(object(), {-2.2f, O2.y, O2.z}, 0.5f, 1, 0.5f)
            .on_complete([this] { invoke("WaitAndReturnToOriginalPosition", 0.2); })
            .link(object());
      })
      .link(object());
}

void hataraku_tap::WaitAndReturnToOriginalPosition() {
  go_home(0.5f).on_kill([this] { unlock(); });
}

// The centre hangs in the vehicle's group, at world scale 1 when it is made: the loop swells and shrinks
// with the group, and a group that goes takes the centre and its vehicle along.
eng::Object& hataraku_tap::make_rotation_center(const Vec3& at) {
  eng::Object& centre = world().create_object("RotationCenter");
  if (eng::Object* group = home_group.get()) {
    centre.set_parent(group, false);
    // Cancels the group's scale: a group at 2 gives the centre a local 0.5, so 1 in the world. A
    // zero axis keeps 1 to avoid dividing by zero.
    const Vec3 s = group->lossy_scale();
    centre.set_local_scale({s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1});
  }
  centre.set_position(at);
  return centre;
}

void hataraku_tap::attach_to(eng::Object& centre) {
  object().set_parent(&centre, true);
}

// On true the vehicle is back in its group and may be landed; on false it is being destroyed, so
// callers must start no further move on it.
bool hataraku_tap::detach_from_center() {
  eng::Object* group = home_group.get();
  if (!group) {
    destroy(&object());
    return false;
  }
  object().set_parent(group, true);
  // Upright and at its siblings' scale, whatever the group did while it hung under the centre.
  object().set_local_scale(home_scale);
  object().set_local_rotation(home_rotation);
  return true;
}

// Depth is left out of the test because the landing ends at kTrickDepth, which need not be home's
// z. The limit 1e-8 is squared too, so 0.0001 units.
void hataraku_tap::settle_home() {
  const Vec3 d = object().position() - home();
  if (d.x * d.x + d.y * d.y >= 1e-8f) go_home(0.2f).link(object());
}

void hataraku_tap::loop_overhead(float turn) {
  const Vec3 p = object().position();
  eng::Object& centre = make_rotation_center({p.x, p.y + 2, kTrickDepth});
  eng::Tweens& tweens = world().system<eng::Tweens>();
  // Held weakly because the group can take the centre with it before the callback runs.
  const eng::WeakRef centre_ref(&centre);
  tweens.sequence()
      .append(tweens.local_move_y(object(), home().y + 1, 0.5f))
      .join(tweens.rotate(centre, {0, 0, turn}, 1.5f, eng::RotateMode::FullAngle))
      .on_complete([this, centre_ref] {
        // Detaching has to come before the centre is destroyed, or the vehicle would go with it as
        // its child.
        if (detach_from_center()) {
          const Vec3 O = home();
          world()
              .system<eng::Tweens>()
              .jump(object(), {O.x, O.y, kTrickDepth}, 0.5f, 1, 0.5f)
              .ease(eng::Ease::OutBounce)
              .on_complete([this] { settle_home(); })
              .link(object());
        }
        destroy(centre_ref.get());
      })
      .on_kill([this] { unlock(); })
      .link(object());
  // Attached after the sequence is built; it plays from the next tween update, in the centre's space.
  attach_to(centre);
}

void hataraku_tap::MoveUpAndRotate_1() {
  loop_overhead(360);
}

void hataraku_tap::MoveUpAndRotate_2() {
  loop_overhead(-360);
}

// Both callers pass a centre at z = 0, so the local z of kTrickDepth brings the vehicle to the
// trick depth. Lift and turn share the same 0.5 s, and landing_x is a world x.
void hataraku_tap::loop_aside(const Vec3& at, float turn, float landing_x) {
  eng::Object& centre = make_rotation_center(at);
  attach_to(centre);
  eng::Tweens& tweens = world().system<eng::Tweens>();
  const eng::WeakRef centre_ref(&centre);
  tweens.sequence()
      .append(tweens.local_move(object(), {-1, home().y + 1, kTrickDepth}, 0.5f))
      .join(tweens.rotate(centre, {0, 0, turn}, 0.5f, eng::RotateMode::FullAngle))
      .on_complete([this, centre_ref, landing_x] {
        if (detach_from_center()) {
          world()
              .system<eng::Tweens>()
              .jump(object(), {landing_x, home().y, kTrickDepth}, 0.5f, 1, 0.5f)
              .ease(eng::Ease::OutBounce)
              .on_complete([this] { drive_home(); })
              .link(object());
        }
        destroy(centre_ref.get());
      })
      .on_kill([this] { unlock(); })
      .link(object());
}

// The last leg of a loop aside: to home's x and y at the trick depth, in the group's space when the vehicle
// stands in it, so that a group rescaled meanwhile still brings it home.
void hataraku_tap::drive_home() {
  eng::Tweens& tweens = world().system<eng::Tweens>();
  // The local branch keeps the present z, so the drive does not pull the vehicle from its landing
  // depth to the recorded one.
  eng::Tween leg =
      object().parent() && object().parent() == home_group.get()
          ? tweens.local_move(object(), {originalPosition.x, originalPosition.y, object().local_position().z},
                              0.5f)
          : tweens.move(object(), {home().x, home().y, kTrickDepth}, 0.5f);
  leg.ease(eng::Ease::Linear).delay(0.05f).link(object());
}

void hataraku_tap::MoveUpAndRotate_3() {
  const Vec3 p = object().position();
  loop_aside({-1.2f, p.y + 2, 0}, 360, -2.5f);
}

void hataraku_tap::MoveUpAndRotate_4() {
  const Vec3 p = object().position();
  loop_aside({1.2f, p.y + 3, 0}, -360, 2.5f);
}

REGISTER_BEHAVIOUR(hataraku_tap) {
  using T = hataraku_tap;
  // The three return methods are registered under the very names the tricks pass to invoke; rename
  // both together.
  c.field("heart_get", &T::heart_get)
      .method("onClickAct", &T::onClickAct)
      .method("ResetIkkai", &T::ResetIkkai)
      .method("CallFunction2", &T::CallFunction2)
      .method("ReturnToOriginalPositionWithBounce", &T::ReturnToOriginalPositionWithBounce)
      .method("ReturnToOriginalPosition", &T::ReturnToOriginalPosition)
      .method("WaitAndReturnToOriginalPosition", &T::WaitAndReturnToOriginalPosition)
      .require_object("heart_get")
      .partner(kSoundBoard)
      .partner(kHeartLedger);
}
