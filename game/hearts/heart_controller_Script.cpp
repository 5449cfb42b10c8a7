#include "game/hearts/heart_controller_Script.h"

#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/media/text_label.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "game/common/beneath_popups.h"
#include "game/common/language.h"
#include "game/common/partners.h"
#include "game/hearts/Heart_plus_Btn_Script.h"
#include "game/hearts/saved_state.h"
#include "game/launch/LocalizationController.h"
#include "game/ride/Audio_Controller.h"

void heart_controller_Script::Awake() {
  today = local_today(world());
  mend_damaged_start_keys(world(), today);
  heart_migration();
}

// Moves the older edition's heart count from the preference store into the save store, once per installation.
// It also marks the first launch as done and dates it today, so the move day brings no further grant.
void heart_controller_Script::heart_migration() {
  eng::SaveStore& saves = save_store(world());
  easyS = saves.GetBool("easyS_sumi", false);
  if (easyS) return;

  eng::PreferenceStore& preferences = preference_store(world());
  Kidou_num_old = preferences.GetInt("kidou", 0);
  if (Kidou_num_old >= 2) {
    heart = eng::saturating_add(preferences.GetInt("SaveHeart", 0), 10);
    KidouCount = 1;
    // The save store's part of the move in one step, before the old count is cleared: a kill at any
    // instant leaves either the old edition's data (moved again next time) or the moved count, dated.
    saves.WriteTogether([&] {
      save_heart();
      saves.SetInt("kidouCount", 1);
      saves.SetDate("todayNow", today);
    });
    Heart_panel_relord();
    // Both in one flush (one transaction): a kill between two flushes left "SaveHeart" at its old value.
    preferences.SetInt("kidou", 0);
    preferences.SetInt("SaveHeart", 8);
    preferences.Save();
  }
  easyS = true;
  saves.SetBool("easyS_sumi", true);
}

void heart_controller_Script::Start() {
  eng::SaveStore& saves = save_store(world());
  KidouCount = saves.GetInt("kidouCount", 0);
  heart = saves.GetInt("heartCount", 8);
  SE_script = find_sound_board(world());
  SP_BTN_open();
  start_routine(Heart_add());
  Heart_panel_relord();

  if (KidouCount != 0) {
    // A missing date (a state no writer leaves behind) counts as another day.
    const std::optional<eng::Date> previous = saves.GetDate("todayNow");
    if (previous) KinouDate = *previous;
    heart = saves.GetInt("heartCount", 8);
    Heart_panel_relord();
    if (previous && today == KinouDate) {
      saves.SetDate("todayNow", today);
      log().info("///////////今日やってる");
      return;
    }
    heart = saves.GetInt("heartCount", 0);
    log().info("///////////今日やってない");
    heart = eng::saturating_add(heart, 5);
    Heart_panel_relord();
    // The grant and its date together, so that a kill between them never grants the day twice.
    saves.WriteTogether([&] {
      save_heart();
      saves.SetDate("todayNow", today);
    });
  } else {
    KidouCount = 1;
    heart = 88;
    // While "kidouCount" is not 0, "todayNow" exists: both reach the file in one step.
    saves.WriteTogether([&] {
      save_heart();
      saves.SetInt("kidouCount", 1);
      saves.SetDate("todayNow", today);
    });
    log().info("起動回数" + eng::number_text(KidouCount) + "ハート数" + eng::number_text(heart));
    Heart_panel_relord();
  }
  login_PopUp();
}

void heart_controller_Script::save_heart() {
  save_store(world()).SetInt("heartCount", heart);
}

void heart_controller_Script::heart_pop() {
  if (Heart_plus_Btn_Script* button = anotherScript.get()) button->Heart_pop();
}

eng::Object* heart_controller_Script::create_under_canvas(const eng::Prefab* prefab) {
  if (!prefab) return nullptr;
  eng::Object* made = &world().instantiate_under(*prefab, canvas.get(), true);
  place_beneath_popups(made);
  return made;
}

// The label always shows the count; the panel shows 0 to 4 hearts, or the full panel for 5 and more. A
// negative count leaves the panel as it is.
void heart_controller_Script::Heart_panel_relord() {
  const int n = heart;
  auto show_panel = [&](int index) {
    // The new strip is made beneath any popup open over the ride (see create_under_canvas).
    destroy(find_with_tag("Heart_panel"));
    if (static_cast<size_t>(index) < Heart_panel_kirikae.size())
      create_under_canvas(Heart_panel_kirikae[static_cast<size_t>(index)]);
  };
  auto show_label = [&] {
    Heart_text = n;
    if (Heart_Text) Heart_Text->text = eng::number_text(n);
  };
  if (n >= 0 && n <= 4) {
    show_label();
    show_panel(n);
  }
  show_label();
  if (n >= 5) show_panel(5);
}

void heart_controller_Script::login_PopUp() {
  if (SE_script) SE_script->pinporon_se();
  instantiate_in_language(world(), login_j, login_e, canvas.get());
}

void heart_controller_Script::SP_BTN_open() {
  place_beneath_popups(instantiate_in_language(world(), SP_BTN_j, SP_BTN_e, canvas.get()));
}

void heart_controller_Script::AddHeartTap() {
  if (SE_script) SE_script->kirakira_se();
  if (heart >= kTapCap) return;
  heart += 1;
  log().info("ハートが追加された" + eng::number_text(heart));
  heart_pop();
  Heart_panel_relord();
  save_heart();
}

eng::Routine heart_controller_Script::Heart_add() {
  for (;;) {
    co_await eng::wait_seconds(heart_interval);
    if (heart < kTimedCap) {
      heart += 1;
      heart_pop();
      if (SE_script) SE_script->poon_se();
      Heart_panel_relord();
      save_heart();
    } else {
      log().info("ハートがいっぱいです" + eng::number_text(heart));
    }
  }
}

void heart_controller_Script::add_Heart() {
  ad_Timer = 1;
  heart = eng::saturating_add(heart, 5);
  start_routine(ad_waitTime());
  Heart_panel_relord();
  save_heart();
}

void heart_controller_Script::add_Heart2() {
  ad_Timer2 = 1;
  heart = eng::saturating_add(heart, 5);
  start_routine(ad_waitTime2());
  Heart_panel_relord();
  save_heart();
}

eng::Routine heart_controller_Script::ad_waitTime() {
  co_await eng::wait_seconds(kAdWait);
  ad_Timer = 0;
}

eng::Routine heart_controller_Script::ad_waitTime2() {
  co_await eng::wait_seconds(kAdWait);
  ad_Timer2 = 0;
}

void heart_controller_Script::subtraction_Heart() {
  heart = eng::saturating_add(heart, -5);
  Heart_panel_relord();
  save_heart();
  log().info("ハート消費した" + eng::number_text(heart));
}

void heart_controller_Script::SP_BTN_ONOFF() {
  Heart_panel_relord();
  destroy(find_with_tag("sp_timer"));
  // Every special-vehicle button of a period ends it: only the first end brings the special button back, and
  // none while one is on the screen.
  if (sp_btn_returning || find_with_tag("SP_BTN")) return;
  sp_btn_returning = true;
  start_routine(jikansa());
}

eng::Routine heart_controller_Script::jikansa() {
  co_await eng::wait_seconds(kSpecialButtonReturn);
  sp_btn_returning = false;
  SP_BTN_open();
}

void heart_controller_Script::CallFunction_heart_pop() {
  heart_pop();
}

REGISTER_BEHAVIOUR(heart_controller_Script) {
  using H = heart_controller_Script;
  c.field("Heart_Text", &H::Heart_Text)
      .field("Heart_panel_kirikae", &H::Heart_panel_kirikae)
      .field("login_j", &H::login_j)
      .field("login_e", &H::login_e)
      .field("SP_BTN_j", &H::SP_BTN_j)
      .field("SP_BTN_e", &H::SP_BTN_e)
      .field("canvas", &H::canvas)
      .field("anotherScript", &H::anotherScript)
      .method("AddHeartTap", &H::AddHeartTap)
      .method("subtraction_Heart", &H::subtraction_Heart)
      .method("add_Heart", &H::add_Heart)
      .method("add_Heart2", &H::add_Heart2)
      .method("SP_BTN_ONOFF", &H::SP_BTN_ONOFF)
      .method("CallFunction_heart_pop", &H::CallFunction_heart_pop)
      .require_min_size("Heart_panel_kirikae", 6)
      .require_tag("Heart_panel_kirikae", "Heart_panel")
      .require_tag("SP_BTN_j", "SP_BTN")
      .require_tag("SP_BTN_e", "SP_BTN")
      .require_object("Heart_Text")
      .require_object("canvas")
      .require_object("anotherScript")
      .require_object("login_j")
      .require_object("login_e")
      .partner(kSoundBoard)
      .partner(kLanguageFlag);
}
