#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/parental_gate.h"
#include "engine/media/audio.h"
#include "engine/media/text_label.h"
#include "engine/scene/settings.h"
#include "game/ads/AdGDPR.h"
#include "game/common/partners.h"
#include "game/menus/ParentalGatePanel.h"
#include "tests/support/fake_device.h"
#include "tests/support/parental_gate_template.h"
#include "tests/support/prefab_builder.h"

// A scene with what the menus and the review prompt look up: the sound board, language flag, link settings
// and parental gate on "_ScriptFolder", "Canvas", the consent component on "AdMobObject" and the review
// prompt's manager. The gate and the notice are small templates of the real shape.
class MenusFixture : public ::testing::Test {
 protected:
  using Builder = testing_support::PrefabBuilder;
  using V = eng::FieldValue;
  using Strings = std::vector<std::string>;

  void SetUp() override {
    for (const char* name : {"pop", "pui"}) clips.push_back({name, "", 0.3, nullptr});
    settings.developer = "Maker";
    settings.links = {
        {"Premium_link", "market://details?id=paid"},     {"android_Rev_link", "market://details?id=free"},
        {"QVB_and_Rev", "https://maker.example/review"},  {"QUILBO_link", "market://search?q=pub:Maker"},
        {"PP_j_link", "https://maker.example/pp/ja"},     {"PP_e_link", "https://maker.example/pp/en"},
        {"Inquiry_link", "https://maker.example/contact"}};
  }
  void TearDown() override { world.reset(); }

  const eng::Prefab* keep(Builder b) {
    templates.push_back(std::move(b.prefab()));
    return &templates.back();
  }

  const eng::Prefab* gate_template() {
    templates.push_back(testing_support::parental_gate_prefab());
    return &templates.back();
  }

  // The real shape: a canvas of its own on the cover layer, a panel below the middle that closes it at a tap.
  const eng::Prefab* notice_template() {
    Builder notice("link_notice");
    notice.tag("link_notice").canvas();
    notice.prefab().nodes[0].on_top = true;
    const int panel = notice.node("LinkNotice", 0);
    notice.position({0, -3, 0}).text().tap("link_notice_Script", "onClickAct", 2);
    notice.prefab().nodes[static_cast<size_t>(panel)].tap->target = eng::NodeRef{0};
    notice.at(0).behaviour("link_notice_Script",
                           {{"caption", V{eng::NodeRef{panel}}}, {"panel", V{eng::NodeRef{panel}}}});
    return keep(std::move(notice));
  }

  // The scene; `more` adds objects (at the scene root, or under "Canvas", node 1) before it is created.
  template <class More>
  void build(const std::string& language, More more) {
    world = std::make_unique<eng::World>();
    device.attach(*world);
    links_before = device.system.opened_urls().size();
    device.system.set_language(language);
    world->services().settings = &settings;
    world->set_record_sounds(true);
    Builder scene("_ScriptFolder");
    scene.audio()
        .behaviour("Audio_Controller", {{"pop", V{&clips[0]}}, {"pui", V{&clips[1]}}})
        .behaviour("LocalizationController")
        .behaviour("ID_Controller")
        .behaviour("ParentalGate", {{"gate", V{gate_template()}}, {"link_notice", V{notice_template()}}});
    scene.node("Canvas", -1);
    scene.canvas();
    scene.node("AdMobObject", -1);
    scene.behaviour("AdGDPR");
    more(scene);
    scene_prefab = std::move(scene.prefab());
    world->instantiate_scene(scene_prefab);
    world->step();
  }

  void tap(eng::Object* o) {
    ASSERT_NE(o, nullptr);
    world->queue_tap(*o);
    world->step();
  }
  void tap(const std::string& name) { tap(world->find(name)); }
  // Answers the open gate as an adult (true) or a child (false) would, once it has started: its keys in
  // turn, a frame each.
  void answer_gate(bool pass) {
    world->step();
    ASSERT_TRUE(testing_support::answer_parental_gate(*world, pass)) << "no gate asks a question";
  }

  // The links asked for since the scene was built.
  Strings links() const {
    const Strings& all = device.system.opened_urls();
    return Strings(all.begin() + static_cast<long>(links_before), all.end());
  }
  size_t count_tag(const std::string& tag) const { return world->find_all_with_tag(tag).size(); }
  std::string text_of(const std::string& name) const {
    eng::Object* o = world->find(name);
    return o && o->text() ? o->text()->text : "?";
  }
  Strings infos() const { return world->log().texts(eng::LogLevel::Info); }

  eng::Settings settings;
  std::deque<eng::AudioClip> clips;
  testing_support::FakeDevice device;
  std::deque<eng::Prefab> templates;
  eng::Prefab scene_prefab;
  std::unique_ptr<eng::World> world;
  size_t links_before = 0;
};
