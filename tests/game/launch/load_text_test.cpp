#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/media/text_label.h"
#include "tests/support/fake_device.h"
#include "tests/support/prefab_builder.h"

// The loading caption is put in the player's language when the scene starts, while the panel is still
// hidden, so it is right from the first frame a load shows it.
TEST(LoadText, TheLoadingCaptionSpeaksThePlayersLanguage) {
  for (const auto& [language, caption] :
       {std::pair{"Japanese", "よみこみちゅう…"}, {"English", "Now Loading..."}}) {
    eng::World world;
    testing_support::FakeDevice device;
    device.attach(world);
    device.system.set_language(language);
    testing_support::PrefabBuilder scene("Canvas");
    scene.canvas();
    const int panel = scene.node("LoadPanel", 0);
    scene.shown(false);
    const int text = scene.node("LoadText", panel);
    scene.text("Now Loading...");
    scene.node("_ScriptFolder", -1);
    scene.behaviour("LocalizationController")
        .behaviour("LoadText_Script", {{"label", eng::FieldValue{eng::NodeRef{text}}},
                                       {"text_j", eng::FieldValue{std::string("よみこみちゅう…")}},
                                       {"text_e", eng::FieldValue{std::string("Now Loading...")}}});
    const eng::Prefab prefab = std::move(scene.prefab());
    world.instantiate_scene(prefab);
    world.step();
    const eng::Object* label = world.find("Canvas")->find_child("LoadPanel/LoadText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text()->text, caption) << language;
  }
}
