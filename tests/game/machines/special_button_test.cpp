#include <gtest/gtest.h>

#include "game/machines/buttons/VehicleButton.h"
#include "tests/game/machines/machine_scene.h"

namespace {

using V = MachineScene::V;

// The special-period buttons, placed as the special panel would; the ledger puts a button named "SP_BTN"
// back 7 s after each end of a period, so those count the ends.
class SpecialButtons : public ::testing::Test, protected ButtonScene {
 protected:
  void SetUp() override {
    scene.start();
    MachineScene::Builder sp("SP_BTN");
    sp.tag("SP_BTN").sprite();
    scene.ledger->SP_BTN_j = scene.ledger->SP_BTN_e = scene.keep(std::move(sp));
    add_button_templates();
    scene.make(*resting, {0, 0, 23});
  }

  eng::Object& button(const std::string& cls,
                      std::initializer_list<std::pair<const char*, eng::FieldValue>> f,
                      const std::string& tag = "") {
    MachineScene::Builder b(cls);
    b.tag(tag).sprite().animator(&flags).behaviour(cls, f);
    eng::Object& o = scene.world.instantiate(*scene.keep(std::move(b)), {3, 2, 0});
    scene.world.step();
    return o;
  }
};

}  // namespace

TEST_F(SpecialButtons, EachLivesSixtySecondsPutsTheSceneBackAndEndsThePeriodOnce) {
  eng::Object& grow = button("sp_big_BTN", {});
  eng::Object& dump = button("sp_big_dump_BTN", {{"bigdump_list", V{big}}, {"jyukys", V{resting}}});
  eng::Object& trailer = button("sp_big_trailer_BTN", {{"bigtrailer", V{trailers}}}, "SP_04");
  eng::Object& f1 = button("sp_F1_BTN", {{"F1_list", V{cars}}});
  EXPECT_EQ(scene.heard("kirakirarin"), 4) << "each sparkles as it starts";
  const std::vector<eng::WeakRef> buttons = {&grow, &dump, &trailer, &f1};

  grow.get<VehicleButton>()->onClickAct();  // the group grows a step
  f1.get<VehicleButton>()->onClickAct();    // the first racing car
  scene.world.step();
  ASSERT_NEAR(group()->local_scale().x, 0.03f, 1e-6f);
  dump.get<VehicleButton>()->onClickAct();  // a big machine in place of the group (which keeps its size)
  scene.world.step();
  ASSERT_EQ(group()->name(), "bigbull_tap");
  ASSERT_EQ(scene.world.find_all_with_tag("F1").size(), 1u);

  scene.seconds(59.5);
  for (const auto& b : buttons) EXPECT_TRUE(b);
  EXPECT_EQ(scene.heard("pui"), 0);
  scene.seconds(0.6);
  EXPECT_EQ(scene.heard("pui"), 4);
  ASSERT_NE(group(), nullptr);
  EXPECT_EQ(group()->name(), "jyukys") << "the resting group is back";
  EXPECT_TRUE(near(group()->position(), {0, 0, kMachineDepth}));
  EXPECT_TRUE(near(group()->local_scale(), kRestingScale, 1e-6f));
  EXPECT_TRUE(scene.world.find_all_with_tag("F1").empty()) << "the racing car went with the period";
  EXPECT_EQ(scene.ride->Big_reset(), 1) << "the grow step is kept for the next period";
  scene.seconds(0.25);
  for (const auto& b : buttons) EXPECT_FALSE(b) << "gone 0.2 s after the period";
  scene.seconds(7);
  // All four report the end; the ledger brings back one special button for the period.
  EXPECT_EQ(scene.live_named("SP_BTN").size(), 1u);
  scene.seconds(60);
  EXPECT_EQ(scene.live_named("SP_BTN").size(), 1u);
}

TEST_F(SpecialButtons, TheGrowButtonStepsBigBiggerRestAndStartsOver) {
  eng::Object& b = button("sp_big_BTN", {});
  scene.world.clear_played_sounds();
  struct Step {
    float scale;
    const char* clip;
    int next;
  };
  // Starting from 0, Big_reset runs 1, 2, 0, 1. The third press returns to the resting scale with
  // a different sound, and the fourth shows that the cycle starts over.
  const Step steps[4] = {
      {0.03f, "boin", 1}, {0.04f, "boin", 2}, {0.01562f, "kirakirarin", 0}, {0.03f, "boin", 1}};
  for (const Step& s : steps) {
    scene.world.clear_played_sounds();
    b.get<VehicleButton>()->onClickAct();
    EXPECT_EQ(scene.sounds(), std::vector<std::string>{s.clip});
    EXPECT_TRUE(near(group()->local_scale(), {s.scale, s.scale, 0}, 1e-6f));
    EXPECT_EQ(scene.ride->Big_reset(), s.next);
  }
  EXPECT_TRUE(b.animator()->GetBool("on"));
  // Without a machine group the press is ignored.
  scene.world.destroy(group());
  scene.world.step();
  scene.world.clear_played_sounds();
  b.get<VehicleButton>()->onClickAct();
  EXPECT_TRUE(scene.sounds().empty());
  // Still 1 from the fourth press: an ignored press does not advance the cycle.
  EXPECT_EQ(scene.ride->Big_reset(), 1);
}

TEST_F(SpecialButtons, TheTrailerFreesTheSpecialButtonAsItLeaves) {
  eng::Object& b = button("sp_big_trailer_BTN", {{"bigtrailer", V{trailers}}}, "SP_04");
  VehicleButton& press = *b.get<VehicleButton>();
  press.onClickAct();
  scene.world.step();
  // At 1 the button is locked, so the next press adds no second trailer.
  EXPECT_EQ(press.Ikkai(), 1);
  press.onClickAct();  // on its way: only the horn
  scene.world.step();
  EXPECT_EQ(scene.world.find_all_with_tag("trailer").size(), 1u);
  scene.seconds(5);
  EXPECT_TRUE(scene.world.find_all_with_tag("trailer").empty());
  EXPECT_EQ(press.Ikkai(), 0) << "freed on the way out";
  press.onClickAct();
  scene.world.step();
  EXPECT_EQ(scene.world.find_all_with_tag("trailer").size(), 1u);
}

// Two trailers on the road: the one that leaves goes alone, the other drives on.
TEST_F(SpecialButtons, EachTrailerLeavesByItsOwnPosition) {
  // Both trailers share a template and tag, so a check by tag could not tell them apart. Half a
  // second carries the one at -29.5 out, while the one at 10 has just moved a little to the left.
  eng::Object& older = scene.world.instantiate(*trailers[0], {-29.5f, -2, 10});
  eng::Object& newer = scene.world.instantiate(*trailers[0], {10, -2, 10});
  const eng::WeakRef first = &older, second = &newer;
  scene.seconds(0.5);
  EXPECT_FALSE(first) << "past the left edge";
  ASSERT_TRUE(second) << "the newer trailer is still on its way";
  EXPECT_LT(second->position().x, 10.0f);
}
