#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "engine/tween/tween.h"

class Audio_Controller;
class heart_controller_Script;
namespace eng {
struct Prefab;
}

// A working vehicle of the machine group. A tap plays one of eight short tricks, drawn at random, with its
// sound: a quick rise and bounce back, a dash to one side and back, a double jump, or a loop around a
// temporary centre. While a trick runs the vehicle ignores taps; every trick brings it back home. The first
// accepted tap has a 1-in-20 chance to release a heart.
//
// Home is kept in the space of the group the vehicle stands in, so a swollen or shrunk group takes its
// vehicles' homes along, and the return moves follow it there. A loop hangs the vehicle under a centre
// inside its group for a moment and then puts it back, at its own scale; a group replaced meanwhile takes
// the centre and the vehicle with it.
class hataraku_tap : public eng::Behaviour {
 public:
  enum class Trick {
    MoveUp,
    MoveForward,
    JumpAndMove,
    MoveUpAndRotate_1,
    MoveUpAndRotate_2,
    Moveback,
    MoveUpAndRotate_3,
    MoveUpAndRotate_4
  };
  using Sound = void (Audio_Controller::*)();
  struct TrickEntry {
    Trick trick;
    Sound sound;
  };
  static constexpr int kTrickDraws = 8;
  static constexpr int kHeartOdds = 20;
  static constexpr float kTrickDepth = 13;
  static const TrickEntry kTricks[kTrickDraws];

  // Editor field.
  const eng::Prefab* heart_get = nullptr;

  void Awake() override;
  void Start() override;

  // The tap handler: ignored while a trick runs; otherwise a random trick.
  void onClickAct();
  // An accepted tap with trick r of the table (0 to 7): snaps home, locks, plays the trick and its sound,
  // and offers the heart chance.
  void play_trick(int r);
  // Animation hooks: free the tap lock; one heart for the ledger.
  void ResetIkkai();
  void CallFunction2();

  void MoveUp();
  void MoveForward();
  void Moveback();
  void JumpAndMove();
  void MoveUpAndRotate_1();
  void MoveUpAndRotate_2();
  void MoveUpAndRotate_3();
  void MoveUpAndRotate_4();
  void TrySpawnHeart();
  void ReturnToOriginalPositionWithBounce();
  void ReturnToOriginalPosition();
  void WaitAndReturnToOriginalPosition();

  // 1 while a trick holds the lock.
  int Ikkaitap() const { return ikkaitap; }
  // Home in world space, as the group stands now.
  eng::Vec3 home() const;

 private:
  void dash_to(float x);
  // A loop around a centre above the vehicle, swinging it up in the centre's space while the centre turns.
  void loop_overhead(float turn);
  // A quick loop around a centre off to one side, landing further out and driving home.
  void loop_aside(const eng::Vec3& centre, float turn, float landing_x);
  eng::Object& make_rotation_center(const eng::Vec3& at);
  void attach_to(eng::Object& centre);
  // Back under the group it came from, keeping where it is; false when the group has gone (and with it the
  // vehicle).
  bool detach_from_center();
  void unlock() { ikkaitap = 0; }
  // Home over some seconds, in the group's space while the vehicle stands in it: the move follows the
  // group if it is rescaled meanwhile.
  eng::Tween go_home(float seconds);
  // A short move home if the vehicle landed off it (its group was rescaled during the landing).
  void settle_home();
  void drive_home();

  heart_controller_Script* anotherScript = nullptr;
  int ikkai2 = 0;
  int ikkaitap = 0;
  eng::Vec3 originalPosition;  // in the home group's space
  Audio_Controller* SE_script = nullptr;
  eng::WeakRef home_group;        // the parent the vehicle had when it started
  eng::Vec3 home_scale{1, 1, 1};  // its local scale and rotation there
  eng::Vec3 home_rotation;
};
