/*
 * Plays launches of the ride scene against stores kept in real files, so that one test can follow
 * the hearts from one launch to the next. The scene is built once per test as a prefab, together
 * with the clips and templates it points to. A test may first seed the open stores; launch then
 * drops the old world, reopens the stores from disk and creates a new world from the prefab. The
 * remaining helpers read the results back from the world or the save store, and those that use the
 * world need a launch first. The world holds plain pointers to the stores, so it must go before
 * they are closed.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_controller.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/media/text_label.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/system/scripted_system.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/support/prefab_builder.h"

// Three days in a row, so that "same day" and "another day" do not depend on the real clock.
inline constexpr eng::Date kDay{2026, 5, 10};
inline constexpr eng::Date kNextDay{2026, 5, 11};
inline constexpr eng::Date kDayBefore{2026, 5, 9};

// The ride scene's heart objects: the sound board and language flag on "_ScriptFolder", a canvas with the
// heart label and the heart button, and the ledger with six tagged panels, the daily popups and the special
// buttons. Every run opens the two stores from real files in a temp folder, as the game does at each launch.
class HeartsFixture : public ::testing::Test {
 protected:
  using Builder = testing_support::PrefabBuilder;
  using V = eng::FieldValue;

  void SetUp() override {
    button_anim.name = "heart_button";
    button_anim.states = {{"idle", 1, true, "", {}, nullptr, {}}, {"tap", 1, false, "idle", {}, nullptr, {}}};
    button_anim.transitions = {{"", "tap", "tap", "", true}};
    // build_scene takes the addresses of these clips by index, so they are filled first and their
    // order must match the fields there.
    for (const char* name : {"kirakirarin", "pinporon", "poon"}) clips.push_back({name, "", 0.5, nullptr});
    build_scene();
    open_stores();
  }

  void TearDown() override {
    world.reset();
    close_stores();
  }

  // Takes over the prefab and returns an address that stays valid, because adding to the end of a
  // deque does not move its elements.
  const eng::Prefab* keep(Builder b) {
    templates.push_back(std::move(b.prefab()));
    return &templates.back();
  }

  const eng::Prefab* tagged(const std::string& name, const std::string& tag) {
    Builder b(name);
    b.tag(tag);
    return keep(std::move(b));
  }

  void build_scene() {
    Builder scene("_ScriptFolder");
    scene.audio()
        .behaviour("Audio_Controller",
                   {{"kirakirarin", V{&clips[0]}}, {"pinporon", V{&clips[1]}}, {"poon", V{&clips[2]}}})
        .behaviour("LocalizationController");
    // node returns an index, used below both as a parent and in a NodeRef to fill the ledger's
    // fields.
    const int canvas = scene.node("Canvas", -1);
    scene.canvas();
    const int label = scene.node("Heart_Text", canvas);
    scene.text();
    const int button = scene.node("Heart_plus_Btn", canvas);
    scene.animator(&button_anim).behaviour("Heart_plus_Btn_Script");
    std::vector<const eng::Prefab*> panels;
    // The position in the list is the number of hearts shown, 0 to 5. The shared tag lets panel()
    // find whichever one is up.
    for (int i = 0; i < 6; ++i) panels.push_back(tagged("heart_panel_" + std::to_string(i), "Heart_panel"));
    scene.node("heart_controller", -1);
    scene.behaviour("heart_controller_Script", {{"Heart_Text", V{eng::NodeRef{label}}},
                                                {"Heart_panel_kirikae", V{panels}},
                                                {"login_j", V{tagged("login_j", "popup")}},
                                                {"login_e", V{tagged("login_e", "popup")}},
                                                {"SP_BTN_j", V{tagged("SP_BTN_j", "SP_BTN")}},
                                                {"SP_BTN_e", V{tagged("SP_BTN_e", "SP_BTN")}},
                                                {"canvas", V{eng::NodeRef{canvas}}},
                                                {"anotherScript", V{eng::NodeRef{button}}}});
    scene_prefab = std::move(scene.prefab());
  }

  void open_stores() {
    // Store messages go to their own log, so they do not mix with the lines infos() reads from the
    // world.
    prefs = eng::PreferenceStore::open(dir.path(), store_log);
    saves = eng::SaveStore::open(dir.path(), store_log);
  }
  void close_stores() {
    prefs.reset();
    saves.reset();
  }

  // One launch of the game on `day`: fresh stores from the files, a fresh world, the scene created (the
  // ledger's creation step runs) and, unless told otherwise, its first frame run (the start steps).
  void launch(eng::Date day, bool run_first_frame = true, double frame_time = 1.0 / 60.0) {
    // This order matters: the world lets go of the stores, they close, and only then are the same
    // files opened again.
    world.reset();
    close_stores();
    open_stores();
    system.set_today(day);
    world = std::make_unique<eng::World>(eng::WorldConfig{frame_time, 1});
    world->services().system = &system;
    world->services().preferences = prefs.get();
    world->services().saves = saves.get();
    // Switched on before the scene is created, so that no early sound is missed.
    world->set_record_sounds(true);
    world->instantiate_scene(scene_prefab);
    // The pointer from the previous launch died with its world, so it is looked up anew.
    ledger = find_heart_ledger(*world);
    // A failure here leaves launch only; the calling test goes on.
    ASSERT_NE(ledger, nullptr);
    if (run_first_frame) world->step();
  }

  // The state a later launch on `day` finds: `hearts` hearts, last started on `last`.
  void seed_started(int hearts, eng::Date last) {
    // This flag and the launch count keep the next launch from counting as the first, which would
    // give 88 hearts. Seeded with 40 hearts and kDayBefore, a launch on kDay gives 45; seeded with
    // kDay, it stays at 40.
    saves->SetBool("easyS_sumi", true);
    saves->SetInt("kidouCount", 1);
    saves->SetInt("heartCount", hearts);
    saves->SetDate("todayNow", last);
  }

  void run_seconds(double seconds) {
    // Adding up frame times such as 1/60 can end a hair below the target; the small tolerance in
    // the loop prevents an extra frame.
    const double until = world->time() + seconds;
    while (world->time() < until - 1e-9) world->step();
  }

  // The default of -1 tells a count that was never written from a stored 0.
  int stored_heart() const { return saves->GetInt("heartCount", -1); }
  std::string label() const {
    eng::Object* o = world->find("Heart_Text");
    return o && o->text() ? o->text()->text : "?";
  }
  std::string panel() const {
    eng::Object* o = world->find_with_tag("Heart_panel");
    return o ? o->name() : "none";
  }
  size_t live_named(const std::string& name) const {
    size_t n = 0;
    for (eng::Object* o : world->objects())
      if (o->live() && o->name() == name) ++n;
    return n;
  }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& p : world->played_sounds()) out.push_back(p.clip);
    return out;
  }
  std::vector<std::string> infos() const { return world->log().texts(eng::LogLevel::Info); }
  bool logged(const std::string& line) const {
    for (const auto& t : infos())
      if (t == line) return true;
    return false;
  }
  const std::string& button_state() const { return world->find("Heart_plus_Btn")->animator()->state_name(); }

  test::TempDir dir;
  eng::Log store_log;
  std::unique_ptr<eng::PreferenceStore> prefs;
  std::unique_ptr<eng::SaveStore> saves;
  eng::ScriptedSystem system;
  eng::AnimController button_anim;
  std::deque<eng::AudioClip> clips;
  std::deque<eng::Prefab> templates;
  eng::Prefab scene_prefab;
  // Declared after the stores, clips and templates, so it is also destroyed before them.
  std::unique_ptr<eng::World> world;
  heart_controller_Script* ledger = nullptr;
};
