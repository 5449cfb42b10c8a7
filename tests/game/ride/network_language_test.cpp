/*
 * Checks the language flag and the lost-connection alert against a scripted device whose language
 * and reachability the tests choose. SetUp() puts that device into the world's services, and
 * build() creates a scene with both controllers, a canvas and the prefab for the alert. The tests
 * then step frames and find the alert by its tag, while the flag test uses a separate world for
 * each case.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/world.h"
#include "engine/media/text_label.h"
#include "engine/system/scripted_system.h"
#include "game/launch/LocalizationController.h"
#include "game/launch/NetCheckScript.h"
#include "tests/support/prefab_builder.h"

class NetworkAndLanguage : public ::testing::Test {
 protected:
  using Builder = testing_support::PrefabBuilder;
  // The device has to be in place before any scene is built, because the language is read during
  // instantiation.
  void SetUp() override { world.services().system = &system; }

  void build(bool force_english = false) {
    Builder alert("net_alt");
    alert.tag("netAlt");
    // node() returns the index through which a NodeRef later points the script at its label.
    // text() applies to the node just added, and at(0) goes back to the root before the script is
    // attached.
    const int title = alert.node("Title", 0);
    alert.text();
    const int main = alert.node("Main", 0);
    alert.text();
    const int android = alert.node("Android", 0);
    alert.text();
    alert.at(0).behaviour("net_alt_Script", {{"TitleText", eng::FieldValue{eng::NodeRef{title}}},
                                             {"Main_L_Text", eng::FieldValue{eng::NodeRef{main}}},
                                             {"Main_android_Text", eng::FieldValue{eng::NodeRef{android}}}});
    // NetCheckScript is given a pointer to this prefab and needs it whenever the connection drops,
    // long after the local builder is gone, so the prefab moves into the fixture.
    alert_prefab = std::move(alert.prefab());

    Builder scene("_ScriptFolder");
    const int canvas = scene.node("Canvas", -1);
    scene.canvas();
    scene.at(0)
        .behaviour("LocalizationController", {{"ForceEnglish", eng::FieldValue{force_english}}})
        .behaviour("NetCheckScript",
                   {{"canvas_Alert", eng::FieldValue{eng::NodeRef{canvas}}},
                    {"netAlt", eng::FieldValue{static_cast<const eng::Prefab*>(&alert_prefab)}}});
    scene_prefab = std::move(scene.prefab());
    world.instantiate_scene(scene_prefab);
  }

  // Without an alert this gives an empty string, so a comparison fails normally instead of
  // following a null pointer.
  std::string alert_title() {
    eng::Object* a = world.find_with_tag("netAlt");
    return a ? a->find_child("Title")->text()->text : "";
  }

  eng::World world;
  eng::ScriptedSystem system;
  eng::Prefab alert_prefab, scene_prefab;
};

TEST_F(NetworkAndLanguage, LanguageFlagFollowsTheDeviceAndLogsIt) {
  struct Case {
    const char* device;
    bool force_english;
    bool japanese;
    std::vector<std::string> lines;
  };
  // In the forced case the detected language is still logged first and the override second, which
  // is why a Japanese device ends up with a false flag and two lines.
  const Case cases[] = {
      {"Japanese", false, true, {"******************** ローカリゼーション自動　日本語だ"}},
      {"French", false, false, {"******************** ローカリゼーション自動　外国語だ"}},
      {"Japanese",
       true,
       false,
       {"******************** ローカリゼーション自動　日本語だ",
        "******************** ローカリゼーション　強制的に英語にする"}},
  };
  for (const Case& c : cases) {
    // A new world for each case starts with an empty log, so the whole log can be compared. No
    // frame is stepped: flag and lines are there once the object exists.
    eng::World w;
    eng::ScriptedSystem s;
    s.set_language(c.device);
    w.services().system = &s;
    // ForceEnglish is an editor field: set it the way scene data does, before creation.
    testing_support::PrefabBuilder b("_ScriptFolder");
    b.behaviour("LocalizationController", {{"ForceEnglish", eng::FieldValue{c.force_english}}});
    eng::Object& o = w.instantiate(b.prefab(), {});
    EXPECT_EQ(o.get<LocalizationController>()->IsJapanese(), c.japanese) << c.device;
    EXPECT_EQ(w.log().texts(), c.lines) << c.device;
  }
}

TEST_F(NetworkAndLanguage, ALongOutageShowsExactlyOneAlertAndReconnectingRemovesIt) {
  system.set_language("English");
  build();
  world.step();
  system.set_reachability(eng::Reachability::NotReachable);
  // Ten seconds offline give the check many chances to stack a second alert on the first.
  world.run_frames(600);
  EXPECT_EQ(world.find_all_with_tag("netAlt").size(), 1u);
  EXPECT_EQ(alert_title(), "network error");
  EXPECT_EQ(world.find("_ScriptFolder")->get<NetCheckScript>()->NetOff(), 1);

  system.set_reachability(eng::Reachability::ViaCarrierData);
  // A single frame must be enough both to remove the alert and to return NetOff() to 0.
  world.step();
  EXPECT_EQ(world.find_with_tag("netAlt"), nullptr);
  EXPECT_EQ(world.find("_ScriptFolder")->get<NetCheckScript>()->NetOff(), 0);

  system.set_reachability(eng::Reachability::NotReachable);  // lost again: noticed in the very next frame
  world.step();
  EXPECT_EQ(world.find_all_with_tag("netAlt").size(), 1u);
}

TEST_F(NetworkAndLanguage, AlertSpeaksJapaneseOnAJapaneseDevice) {
  system.set_language("Japanese");
  // The connection is already gone when the scene is created, so this also covers a launch without
  // a network.
  system.set_reachability(eng::Reachability::NotReachable);
  build();
  world.run_frames(3);
  EXPECT_EQ(alert_title(), "ネットワークエラー");
  eng::Object* a = world.find_with_tag("netAlt");
  // Comparing line by line checks where the message breaks as well as its words.
  const auto lines = a->find_child("Main")->text()->lines();
  EXPECT_EQ(lines, (std::vector<std::string>{"ネットワークにつながっていないようです。",
                                             "通信環境の良いところで再度おためし下さい。"}));
}
