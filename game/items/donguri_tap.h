#pragma once

#include "engine/core/behaviour.h"

class Audio_Controller;
class heart_controller_Script;
namespace eng {
struct Prefab;
}

// An acorn: it goes by itself 16 s after it starts; a tap makes it "boing" and go 0.4 s later. Only the
// first tap has a 1-in-4 chance to release a heart, half a unit to its right. Every timer removes this
// acorn, not whichever acorn a lookup by tag would find first.
class donguri_tap : public eng::Behaviour {
 public:
  static constexpr int kHeartOdds = 4;
  static constexpr double kLifetime = 16;
  static constexpr double kTapRemoval = 0.4;

  // Editor field.
  const eng::Prefab* heart_get = nullptr;

  void Awake() override;
  void Start() override;

  // The tap handler.
  void onClickAct();
  // Animation hook: one heart for the ledger.
  void CallFunction();

 private:
  eng::Routine jikansa1();
  eng::Routine jikansa2();

  int ikkai2 = 0;
  heart_controller_Script* anotherScript = nullptr;
  Audio_Controller* SE_script = nullptr;
};
