// The hearts objects of the real ride scene, as the content folder defines them.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/media/draw_order.h"
#include "engine/media/text_label.h"
#include "engine/scene/content.h"
#include "engine/system/scripted_system.h"
#include "game/common/partners.h"
#include "game/hearts/Heart_plus_Btn_Script.h"
#include "game/hearts/heart_controller_Script.h"

namespace {

// The file check finds "hearts" anywhere in the path, while rfind(prefix, 0) == 0 accepts only
// text that starts with the prefix: the object Canvas/Heart_Text counts, Menu/Canvas/Heart_Text
// does not.
bool is_hearts_problem(const eng::Problem& p) {
  return p.file.find("hearts") != std::string::npos || p.object.rfind("heart_controller", 0) == 0 ||
         p.object.rfind("Canvas/Heart", 0) == 0 || p.field.rfind("heart_controller_Script", 0) == 0;
}

TEST(MainSceneHearts, TheRideSceneHoldsTheLedgerAndItsDisplays) {
  eng::Content content;
  content.load(TRAIN_RIDE_SOURCE_DIR "/content");
  // Only problems that concern the hearts fail this test; others in the content folder are left
  // out of it.
  for (const auto& p : content.problems()) EXPECT_FALSE(is_hearts_problem(p)) << p.text();
  for (const char* id : {"heart_panel_0", "heart_panel_5", "login_j", "login_e", "SP_BTN_j", "SP_BTN_e"})
    EXPECT_NE(content.template_by_id(id), nullptr) << id;
  ASSERT_NE(content.scene("MainScene"), nullptr);

  eng::World world;
  eng::ScriptedSystem system;
  world.services().system = &system;
  content.attach(world);
  ASSERT_TRUE(world.load_scene("MainScene"));
  // The ledger's count, its label and the displays are read only after this first frame has run.
  world.step();

  heart_controller_Script* ledger = find_heart_ledger(world);
  ASSERT_NE(ledger, nullptr);
  EXPECT_EQ(ledger->Heart(), 88);
  eng::Object* label = world.find("Heart_Text");
  ASSERT_TRUE(label && label->text());
  EXPECT_EQ(label->text()->text, "88");
  ASSERT_NE(world.find_with_tag("Heart_panel"), nullptr);
  // With 88 hearts the tagged panel is heart_panel_5, and a system left at its defaults brings the
  // _e card and button, not the _j ones.
  EXPECT_EQ(world.find_with_tag("Heart_panel")->name(), "heart_panel_5");
  EXPECT_NE(world.find("login_e"), nullptr);
  ASSERT_NE(world.find_with_tag("SP_BTN"), nullptr);
  EXPECT_EQ(world.find_with_tag("SP_BTN")->name(), "SP_BTN_e");
  eng::Object* button = world.find("Heart_plus_Btn");
  ASSERT_NE(button, nullptr);
  EXPECT_NE(button->get<Heart_plus_Btn_Script>(), nullptr);
  ASSERT_NE(button->animator(), nullptr);

  // The animator is read one frame after the tap, when it has entered its tap state.
  ledger->AddHeartTap();
  world.step();
  EXPECT_EQ(button->animator()->state_name(), "tap");
}

TEST(MainSceneHearts, ARebuiltHeartStripStaysUnderThePopupOpenedAfterIt) {
  eng::Content content;
  content.load(TRAIN_RIDE_SOURCE_DIR "/content");
  eng::World world;
  eng::ScriptedSystem system;
  world.services().system = &system;
  content.attach(world);
  ASSERT_TRUE(world.load_scene("MainScene"));
  world.step();
  heart_controller_Script* ledger = find_heart_ledger(world);
  eng::Object* daily = world.find("login_e");  // the first start's card, opened after the strip was made
  ASSERT_TRUE(ledger && daily);
  // Kept as an id because the rebuild replaces the object, and a pointer to the first strip would
  // not outlive it.
  const eng::ObjectId first_strip = world.find_with_tag("Heart_panel")->id();
  for (int k = 0; k < 2; ++k) {
    ledger->AddHeartTap();
    world.step();
  }
  eng::Object* strip = world.find_with_tag("Heart_panel");
  ASSERT_NE(strip, nullptr);
  EXPECT_NE(strip->id(), first_strip);  // made anew for the new count
  // The order is compared between siblings: the new strip must hang under the card's own parent
  // and still come before it.
  EXPECT_EQ(strip->parent(), daily->parent());
  EXPECT_TRUE(eng::drawn_before_in_hierarchy(*strip, *daily));
}

}  // namespace
