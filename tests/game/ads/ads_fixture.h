#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/settings.h"
#include "engine/services/fake_ads.h"
#include "engine/services/fake_consent.h"
#include "game/ads/AdGDPR.h"
#include "game/ads/AdMobInterstitial.h"
#include "game/ads/AdMobReward.h"
#include "game/ads/GoogleAds.h"
#include "game/common/partners.h"
#include "game/hearts/heart_controller_Script.h"
#include "tests/support/fake_device.h"
#include "tests/support/parental_gate_template.h"
#include "tests/support/prefab_builder.h"

// The developer switches of the banner component the scene gives.
struct AdsSceneOptions {
  bool gdpr_off = false;
  bool ad_test_on = false;
};

// The ride scene's advertising objects on the scripted services: the language flag and the parental gate on
// "_ScriptFolder", a canvas, the heart ledger, and "AdMobObject" with the banner, rewarded, interstitial and
// consent components.
// The settings carry production units and the keywords of both languages.
class AdsFixture : public ::testing::Test {
 protected:
  using Builder = testing_support::PrefabBuilder;
  using V = eng::FieldValue;
  using Strings = std::vector<std::string>;

  using SceneOptions = AdsSceneOptions;

  // Runs before the test body, so a test can still change a setting, such as the test ads switch,
  // before it calls build.
  void SetUp() override {
    settings.ad_units = {{"banner", "ca-app-pub-1111111111111111/2222222222"},
                         {"rewarded", "ca-app-pub-1111111111111111/3333333333"},
                         {"interstitial", "ca-app-pub-1111111111111111/4444444444"}};
    // The English full-screen list differs from the English banner list in its last word, which
    // lets a test tell which of the two a request used.
    settings.keywords = {{"banner_ja", {"ゲーム", "モバイルゲーム", "電車"}},
                         {"banner_en", {"game", "mobile games", "train"}},
                         {"full_screen_ja", {"ゲーム", "モバイルゲーム", "電車"}},
                         {"full_screen_en", {"game", "mobile games", "電車"}}};
    settings.consent_test_devices = {std::string(32, 'A'), std::string(32, 'B'), std::string(32, 'C')};
  }

  // Ends the world before any destructor runs, so before members that a derived fixture may add
  // are gone too.
  void TearDown() override { world.reset(); }

  // The returned pointer goes into prefab fields and must stay valid. A deque does not move its
  // elements when one is added at the back, whereas a vector could.
  const eng::Prefab* keep(Builder b) {
    templates.push_back(std::move(b.prefab()));
    return &templates.back();
  }

  // Creates the scene (creation steps run); the first frame is left to the test.
  void build(SceneOptions options = {}) {
    world = std::make_unique<eng::World>();
    device.attach(*world);
    world->services().ads = &ads;
    world->services().consent = &consent;
    world->services().settings = &settings;

    Builder get_j("Get_j");
    get_j.tag("popup");
    Builder get_e("Get_e");
    get_e.tag("popup");
    const eng::Prefab* popup_j = keep(std::move(get_j));
    const eng::Prefab* popup_e = keep(std::move(get_e));
    const eng::Prefab* notice = keep(Builder("testmode_popup"));

    templates.push_back(testing_support::parental_gate_prefab());
    const eng::Prefab* gate = &templates.back();
    const eng::Prefab* link_notice = keep(Builder("link_notice"));

    Builder scene("_ScriptFolder");
    scene.behaviour("LocalizationController")
        .behaviour("ParentalGate", {{"gate", V{gate}}, {"link_notice", V{link_notice}}});
    const int canvas = scene.node("Canvas", -1);
    scene.canvas();
    scene.node("heart_controller", -1);
    scene.behaviour("heart_controller_Script", {{"canvas", V{eng::NodeRef{canvas}}}});
    const int holder = scene.node("AdMobObject", -1);
    scene
        .behaviour("GoogleAds", {{"canvas", V{eng::NodeRef{canvas}}},
                                 {"testmode_popup", V{notice}},
                                 {"ad_test_on", V{options.ad_test_on}},
                                 {"gdpr_Off", V{options.gdpr_off}}})
        .behaviour("AdMobReward",
                   {{"canvas", V{eng::NodeRef{canvas}}}, {"Get_j", V{popup_j}}, {"Get_e", V{popup_e}}})
        .behaviour("AdMobInterstitial")
        .behaviour("AdGDPR",
                   {{"adMobBanner", V{eng::NodeRef{holder}}}, {"adMobReward", V{eng::NodeRef{holder}}}});
    scene_prefab = std::move(scene.prefab());
    world->instantiate_scene(scene_prefab);
    eng::Object* o = world->find("AdMobObject");
    banner = o->get<GoogleAds>();
    reward = o->get<AdMobReward>();
    interstitial = o->get<AdMobInterstitial>();
    gdpr = o->get<AdGDPR>();
    ledger = find_heart_ledger(*world);
  }

  void run_seconds(double seconds) {
    // World time is a sum of frame times and may fall a hair short of the goal; the small margin
    // below keeps such rounding from adding a frame.
    const double until = world->time() + seconds;
    while (world->time() < until - 1e-9) world->step();
  }
  // Steps until the condition holds (at most `limit` frames); false if it never did.
  template <class Condition>
  bool run_until(Condition condition, int limit = 1200) {
    // The condition is tested before each step, so one that already holds costs no frame. The
    // default limit is 20 s at 60 frames a second.
    for (int i = 0; i < limit && !condition(); ++i) world->step();
    // Evaluated once more, which catches a condition met by the last step; it should therefore
    // have no side effects.
    return condition();
  }

  // The parental gate, once it asks its question (at most a second), answered as an adult or a child would.
  bool answer_gate(bool pass) {
    run_until([this] { return world->system<eng::ParentalGates>().any_open(); }, 60);
    world->step();
    return testing_support::answer_parental_gate(*world, pass);
  }
  bool gate_open() const { return world->find_with_tag("parental_gate") != nullptr; }

  Strings infos() const { return world->log().texts(eng::LogLevel::Info); }
  Strings warnings() const { return world->log().texts(eng::LogLevel::Warning); }
  Strings errors() const { return world->log().texts(eng::LogLevel::Error); }
  // Compares whole lines, not parts of them.
  bool logged(const std::string& line) const {
    for (const auto& t : infos())
      if (t == line) return true;
    return false;
  }
  // Objects that are no longer live are left out, even if the world still lists them.
  size_t live_named(const std::string& name) const {
    size_t n = 0;
    for (eng::Object* o : world->objects())
      if (o->live() && o->name() == name) ++n;
    return n;
  }

  // Members are destroyed in reverse order, so the world, declared below, goes before the
  // services, settings and templates it points to.
  eng::FakeAds ads;  // the services outlive the world and the ads its scene holds
  eng::FakeConsent consent;
  eng::Settings settings;
  testing_support::FakeDevice device;
  std::deque<eng::Prefab> templates;
  eng::Prefab scene_prefab;
  std::unique_ptr<eng::World> world;
  GoogleAds* banner = nullptr;
  AdMobReward* reward = nullptr;
  AdMobInterstitial* interstitial = nullptr;
  AdGDPR* gdpr = nullptr;
  heart_controller_Script* ledger = nullptr;
};
