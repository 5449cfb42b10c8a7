#pragma once

#include "engine/core/behaviour.h"

class Audio_Controller;
class heart_controller_Script;
namespace eng {
struct Prefab;
}

// The tap reaction of every passing car: a hop, a slide to the left or right, or a spinning flight off the
// screen, each with its sound. There is no tap lock: every tap starts a trick, tricks stack. The first tap on
// a car has a 1-in-20 chance to release a heart.
class car_tap : public eng::Behaviour {
 public:
  enum class Trick { Hop, SlideLeft, SlideRight, FlyLeft, FlyRight };
  using Sound = void (Audio_Controller::*)();
  struct TrickEntry {
    Trick trick;
    Sound sound;
  };
  static constexpr int kTrickDraws = 31;
  static constexpr int kHeartOdds = 20;
  // The trick and sound for each draw from 0 to 30.
  static const TrickEntry kTricks[kTrickDraws];

  // Editor field.
  const eng::Prefab* heart_get = nullptr;

  void Awake() override;
  void Start() override;

  // The tap handler: draws the trick, offers the heart chance on the first tap, plays the trick and its
  // sound.
  void onClickAct();
  // Starts the trick of a draw and plays its sound.
  void play_trick(int draw);
  // The hop: up 0.5 from the car's starting height and back down onto it.
  void jamp();
  // Animation hook: one heart for the ledger.
  void CallFunction2();

 private:
  void slide(float dx);
  void fly(float dx, float turn);

  heart_controller_Script* anotherScript = nullptr;
  int ikkai2 = 0;
  Audio_Controller* SE_script = nullptr;
  eng::Vec3 originalPosition;
};
