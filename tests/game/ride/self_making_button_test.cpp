// The paid-edition button's controller given its own template as the button: once content that passed the
// check and then nested one more button every frame for as long as the ride ran.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/content.h"

namespace {

const char* kTemplates = R"({"templates": [{"id": "koukokunashiBtn_e", "root": {"name": "koukokunashiBtn_e",
    "behaviours": [{"class": "Btn_controller_Script", "fields": {"sell_btn_on": true,
      "koukokunashiBtn_j": "koukokunashiBtn_e", "koukokunashiBtn_e": "koukokunashiBtn_e",
      "canvas": {"ref": "koukokunashiBtn_e"}}}]}}]})";

const char* kScene = R"({"scene": "MainScene", "objects": [
    {"name": "Canvas", "canvas": true},
    {"name": "Localization", "behaviours": [{"class": "LocalizationController"}]},
    {"name": "BtnController", "behaviours": [{"class": "Btn_controller_Script", "fields": {"sell_btn_on": true,
      "koukokunashiBtn_j": "koukokunashiBtn_e", "koukokunashiBtn_e": "koukokunashiBtn_e",
      "canvas": {"ref": "Canvas"}}}]}]})";

TEST(SelfMakingButton, TheCheckNamesTheCycleAndTheRideStopsNestingAtTheBound) {
  eng::Content content;
  content.load_templates_from_string(kTemplates, "templates/ride/dressing.json");
  content.load_scene_from_string(kScene, "scenes/MainScene.json");
  std::vector<std::string> cycles;
  for (const auto& p : content.problems())
    if (p.message.find("names itself") != std::string::npos) cycles.push_back(p.text());
  ASSERT_EQ(cycles.size(), 1u);
  EXPECT_EQ(cycles[0].rfind("templates/ride/dressing.json: koukokunashiBtn_e: Btn_controller_Script.", 0), 0u)
      << cycles[0];

  // A minute of the ride: the buttons stop at the nesting bound, with one error line.
  eng::World world;
  content.attach(world);
  world.load_scene("MainScene");
  world.run_frames(3600);
  size_t buttons = 0;
  for (const eng::Object* o : world.objects()) buttons += o->live() && o->name() == "koukokunashiBtn_e";
  EXPECT_EQ(buttons, static_cast<size_t>(eng::World::kMaxObjectDepth - 1));
  EXPECT_EQ(world.log().texts(eng::LogLevel::Error).size(), 1u);
}

}  // namespace
