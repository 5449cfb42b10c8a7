#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "engine/store/date.h"

class Audio_Controller;
class Heart_plus_Btn_Script;
namespace eng {
struct Prefab;
class TextLabel;
}  // namespace eng

// The heart ledger, the one owner of the heart count. It moves the older edition's count over once, loads the
// count when the ride starts and writes it to the save store after every change; it grants the first-launch
// and daily hearts, tap hearts, timed hearts and advertisement hearts, takes the special button's price,
// shows the count on a label and a heart panel, and keeps the special button coming back.
class heart_controller_Script : public eng::Behaviour {
 public:
  // Editor fields.
  eng::TextLabel* Heart_Text = nullptr;  // on the scene's canvas, which lives as long as the ledger
  std::vector<const eng::Prefab*> Heart_panel_kirikae;  // panels for 0..4 hearts, then 5 or more
  const eng::Prefab* login_j = nullptr;
  const eng::Prefab* login_e = nullptr;
  const eng::Prefab* SP_BTN_j = nullptr;
  const eng::Prefab* SP_BTN_e = nullptr;
  eng::WeakRef canvas;
  eng::WeakBehaviour<Heart_plus_Btn_Script> anotherScript;  // the heart button

  static constexpr int kTapCap = 1000;
  static constexpr int kTimedCap = 999;
  static constexpr double kAdWait = 900;
  static constexpr double kSpecialButtonReturn = 7;

  void Awake() override;
  void Start() override;

  // A rewarding tap: one heart, up to 1000.
  void AddHeartTap();
  // The special button's price: 5 hearts, not checked against the balance (the caller checks).
  void subtraction_Heart();
  // A watched rewarded advertisement on channel 1 or 2: 5 hearts, no cap; the channel waits 900 s.
  void add_Heart();
  void add_Heart2();
  // The special period has ended: the countdown goes and the special button comes back 7 s later (once
  // per period, however many buttons report the end).
  void SP_BTN_ONOFF();
  // Animation-event hook: bounces the heart button.
  void CallFunction_heart_pop();

  int Heart() const { return heart; }
  void SetHeart(int value) { heart = value; }
  int Ad_Timer() const { return ad_Timer; }
  void SetAd_Timer(int value) { ad_Timer = value; }
  int Ad_Timer2() const { return ad_Timer2; }
  void SetAd_Timer2(int value) { ad_Timer2 = value; }

 private:
  void heart_migration();
  void Heart_panel_relord();
  void login_PopUp();
  void SP_BTN_open();
  eng::Object* create_under_canvas(const eng::Prefab* prefab);
  void heart_pop();
  void save_heart();

  eng::Routine Heart_add();
  eng::Routine ad_waitTime();
  eng::Routine ad_waitTime2();
  eng::Routine jikansa();

  bool easyS = false;
  Audio_Controller* SE_script = nullptr;
  int KidouCount = 0;
  int Heart_text = 0;
  int heart_interval = 300;
  int Kidou_num_old = 0;
  eng::Date today;
  eng::Date KinouDate;
  int ad_Timer = 0;
  int ad_Timer2 = 0;
  int heart = 0;
  bool sp_btn_returning = false;  // the special button comes back after its wait
};
