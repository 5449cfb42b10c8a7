#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class GameControllerScript;

// The master-controller lever handle: in lever mode the child drags it through two brake notches,
// neutral and three power notches, and each frame the notch's speed step acts on the train speed.
class TapScript : public eng::Behaviour {
 public:
  void Start() override;
  void Update() override;

  // The speed step of the notch that holds a handle height, or null (neutral, a bound, out of range).
  using SpeedStep = void (GameControllerScript::*)();
  static SpeedStep notch_step(float height);

  void CallFunction_Up_1();
  void CallFunction_Up_2();
  void CallFunction_Up_3();
  void CallFunction_Down_1();
  void CallFunction_Down_2();
  void SetValue(int value);
  void GetValue2();
  void GetValue() {}

 private:
  float zahyou_y = 0.75f;
  float zahyou_x = 995;
  float speed = 10;
  eng::Vec3 preMousePos;
  eng::WeakBehaviour<GameControllerScript> anotherScript;
  float mascon_mode = 0;
  int grabbed_finger = -1;  // the pointer id the handle follows, or -1
};
