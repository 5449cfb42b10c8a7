#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class Audio_Controller;
class heart_controller_Script;
class ufo_Script;
namespace eng {
struct Prefab;
}

// The UFO: hums when it appears; a tap makes it burst and always gives a heart where it was. Only its first
// tap counts: however many taps reach it before it is gone, one UFO gives one burst and one heart.
class ufo_tap : public eng::Behaviour {
 public:
  // Editor fields.
  const eng::Prefab* UFO_bakuha = nullptr;
  const eng::Prefab* heart_get = nullptr;

  void Awake() override;
  void Start() override;

  // The tap handler.
  void onClickAct();
  // Writes the spawner's jitter switch.
  void SetValue(int value);
  // One heart for the ledger.
  void CallFunction();

 private:
  eng::WeakBehaviour<ufo_Script> anotherScript;
  heart_controller_Script* anotherScript2 = nullptr;
  Audio_Controller* SE_script = nullptr;
  int ikkai = 0;  // 1 once tapped
};
