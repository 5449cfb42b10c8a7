#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class StoreReviewManager;

// A star of the review prompt, empty (onClickAct01 to 05) or filled (onClickAct1 to 5). One to three stars
// fill up to the tapped one and bring up the rate button; four or five close the prompt and open this
// edition's store page (through the parental gate). A filled star taken back empties the ones after it.
class hoshi_Script : public eng::Behaviour {
 public:
  const eng::Prefab* hoshi_1 = nullptr;
  const eng::Prefab* hoshi_2 = nullptr;
  const eng::Prefab* hoshi_3 = nullptr;
  const eng::Prefab* hoshi_4 = nullptr;
  const eng::Prefab* hoshi_5 = nullptr;
  const eng::Prefab* hoshi_01 = nullptr;
  const eng::Prefab* hoshi_02 = nullptr;
  const eng::Prefab* hoshi_03 = nullptr;
  const eng::Prefab* hoshi_04 = nullptr;
  const eng::Prefab* hoshi_05 = nullptr;
  eng::WeakRef canvas;

  void Awake() override;
  void Start() override;

  void onClickAct01();
  void onClickAct02();
  void onClickAct03();
  void onClickAct04();
  void onClickAct05();
  void onClickAct1();
  void onClickAct2();
  void onClickAct3();
  void onClickAct4();
  void onClickAct5();

  // Hooks: the manager's Review_on, and its Review_set_low.
  void CallFunction();
  void SetValue2(int value);

 private:
  void create(const eng::Prefab* star);
  void destroy_tag(const char* tag);
  void rated_low();
  void rated_high(bool five);

  std::string android_Rev_link;
  eng::WeakBehaviour<StoreReviewManager> anotherScript;
};
