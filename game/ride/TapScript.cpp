/*
 * Turns finger drags into handle height, and handle height into speed steps on the ride
 * controller. Each frame Update copies the mode, tracks the grabbing finger, and in lever mode
 * pulls the handle into range, applies the notch's step and then moves the handle. A drag
 * therefore changes the notch from the next frame on.
 */
#include "game/ride/TapScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "game/common/partners.h"
#include "game/ride/GameControllerScript.h"

// Both bounds of a notch are excluded: 1.7 brakes hard, 1.2 brakes gently, 0.9 is neutral, and
// exactly 1.5 also gives null.
TapScript::SpeedStep TapScript::notch_step(float y) {
  if (y > 1.5f && y < 2) return &GameControllerScript::Speed_Down_2;
  if (y > 1 && y < 1.5f) return &GameControllerScript::Speed_Down_1;
  if (y > 0.2f && y < 0.8f) return &GameControllerScript::Speed_Up_1;
  if (y > -0.4f && y < 0.2f) return &GameControllerScript::Speed_Up_2;
  if (y > -1 && y < -0.4f) return &GameControllerScript::Speed_Up_3;
  return nullptr;
}

void TapScript::Start() {
  anotherScript = find_ride_controller(world());
  GetValue2();
}

// If the ride controller is gone, the last copied mode stays in force.
void TapScript::GetValue2() {
  if (GameControllerScript* ride = anotherScript.get()) mascon_mode = ride->Mascon_mode();
}

void TapScript::Update() {
  GetValue2();
  const eng::Input& input = world().input();
  // The lever follows the finger that grabbed it until that finger lifts; other fingers are taps elsewhere.
  const eng::Pointer* finger = grabbed_finger >= 0 ? input.pointer(grabbed_finger) : nullptr;
  // Only a finger that goes down in this frame can take the lever; one already held elsewhere
  // cannot slide onto it.
  if (!finger || !finger->held) {
    finger = nullptr;
    grabbed_finger = -1;
    for (const eng::Pointer& p : input.pointers())
      // A finger that lands on a cover (an alert, a gate, an ad) is the cover's, not the lever's.
      if (p.pressed && !world().covered_at_pixel(p.x, p.y)) {
        finger = &p;
        grabbed_finger = p.id;
        break;
      }
  }
  zahyou_y = object().position().y;
  zahyou_x = finger ? finger->x : input.pointer().x;
  if (mascon_mode != 1) return;

  // Back into range; zahyou_y keeps the unclamped height, so this frame selects no notch.
  eng::Vec3 p = object().position();
  // The clamped heights lie just inside the outer notches, since notch_step rejects 2 and -1
  // themselves. A handle dragged to 2.3 is put at 1.99999 and brakes hard from the next frame.
  if (zahyou_y >= 2)
    object().set_position({p.x, 1.99999f, p.z});
  else if (zahyou_y <= -1)
    object().set_position({p.x, -0.9999f, p.z});

  GameControllerScript* ride = anotherScript.get();
  if (SpeedStep step = notch_step(zahyou_y); step && ride) (ride->*step)();

  if (!finger || !finger->held) return;
  const eng::Vec3 now{finger->x, finger->y, 0};
  // A new touch starts from its own position, so the handle does not jump by the distance from the
  // last drag.
  if (finger->pressed) preMousePos = now;
  const float dy = now.y - preMousePos.y;
  preMousePos = now;
  if (zahyou_x > drag_threshold()) {
    p = object().position();
    // The movement is a share of the screen height, so it feels alike at any resolution: a finger
    // moving a tenth of the screen shifts the handle by 10 x 0.1 = 1 unit.
    object().set_position({p.x, p.y + speed * dy / world().input().screen_height(), p.z});
  }
}

// The screen x a finger must be right of to drag: the handle's left edge less kReach, but at most
// kThreshold. Without a picture the reach is measured from the handle's centre.
float TapScript::drag_threshold() const {
  const eng::Sprite* sprite = object().sprite();
  const float half =
      sprite && sprite->image ? std::fabs(sprite->image->width * object().lossy_scale().x) * 0.5f : 0;
  const eng::Vec3 edge{object().position().x - half - kReach, 0, 0};
  return std::min(kThreshold, world().input().world_to_screen(edge).x);
}

void TapScript::CallFunction_Up_1() {
  if (GameControllerScript* ride = anotherScript.get()) ride->Speed_Up_1();
}
void TapScript::CallFunction_Up_2() {
  if (GameControllerScript* ride = anotherScript.get()) ride->Speed_Up_2();
}
void TapScript::CallFunction_Up_3() {
  if (GameControllerScript* ride = anotherScript.get()) ride->Speed_Up_3();
}
void TapScript::CallFunction_Down_1() {
  if (GameControllerScript* ride = anotherScript.get()) ride->Speed_Down_1();
}
void TapScript::CallFunction_Down_2() {
  if (GameControllerScript* ride = anotherScript.get()) ride->Speed_Down_2();
}
void TapScript::SetValue(int value) {
  if (GameControllerScript* ride = anotherScript.get()) ride->SetSpeed_densha(static_cast<float>(value));
}

REGISTER_BEHAVIOUR(TapScript) {
  c.method("CallFunction_Up_1", &TapScript::CallFunction_Up_1)
      .method("CallFunction_Up_2", &TapScript::CallFunction_Up_2)
      .method("CallFunction_Up_3", &TapScript::CallFunction_Up_3)
      .method("CallFunction_Down_1", &TapScript::CallFunction_Down_1)
      .method("CallFunction_Down_2", &TapScript::CallFunction_Down_2)
      .method("SetValue", &TapScript::SetValue)
      .method("GetValue2", &TapScript::GetValue2)
      .method("GetValue", &TapScript::GetValue)
      .partner(kRideController);
}
