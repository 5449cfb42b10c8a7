#include <gtest/gtest.h>

#include "game/machines/buttons/BTN_seisei.h"
#include "tests/game/machines/machine_scene.h"

namespace {

// A ride controller whose bar is two drifting buttons under the canvas, 4.7 apart as the shipped bar; the
// lower one carries the next-bar trigger.
class ButtonBar : public ::testing::Test {
 protected:
  static constexpr float kGap = 4.7f;

  void start(float trigger_y, eng::WorldConfig config = {}) {
    scene = std::make_unique<MachineScene>(config);
    scene->build();
    eng::Object& canvas = scene->world.create_object("Canvas");
    canvas.set_canvas(true);
    MachineScene::Builder top("bar_top");
    top.position({-8.1f, trigger_y + kGap, 0}).sprite().behaviour("No_sp_big_BTN");
    MachineScene::Builder low("bar_low");
    low.position({-8.1f, trigger_y, 0}).sprite().behaviour("No_sp_big_BTN").behaviour("BTN_seisei");
    scene->ride->btn = {scene->keep(std::move(top)), scene->keep(std::move(low))};
    scene->ride->canvas = &canvas;
    scene->world.step();  // the ride controller makes the first bar
  }

  size_t bars() const { return scene->live_named("bar_low").size(); }

  std::unique_ptr<MachineScene> scene;
};

}  // namespace

TEST_F(ButtonBar, ButtonsDriftUpAUnitASecondAtAnyFrameRateAndGoAbove10) {
  for (double frame_time : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(frame_time);
    start(-6, {.frame_time = frame_time});
    const eng::WeakRef top = scene->live_named("bar_top").front();
    scene->seconds(3);
    EXPECT_NEAR(top->position().y, -1.3f + 3, 0.04f);
    scene->seconds(8.1);  // at 9.8
    ASSERT_TRUE(top);
    EXPECT_LE(top->position().y, 10);
    scene->seconds(0.3);
    EXPECT_FALSE(top) << "gone once above 10";
  }
}

TEST_F(ButtonBar, EachBarsLowestButtonMakesTheNextBarOnceAsItRisesPastMinus1) {
  start(-5.7f - kGap);  // the first button starts just below the screen
  scene->seconds(9.3);
  EXPECT_EQ(bars(), 1u);
  scene->seconds(0.2);  // the trigger is past -1
  ASSERT_EQ(bars(), 2u);
  // The next bar follows the last button at the bar's own spacing: no gap.
  const eng::Object* old_low = scene->live_named("bar_low").front();
  const eng::Object* new_top = scene->live_named("bar_top").back();
  EXPECT_NEAR(old_low->position().y - new_top->position().y, kGap, 0.05f);
  scene->seconds(9.2);
  EXPECT_EQ(bars(), 2u) << "one renewal per bar";
  scene->seconds(0.3);
  EXPECT_EQ(bars(), 3u) << "the second bar's trigger made the third";
  scene->seconds(2);
  EXPECT_EQ(bars(), 2u) << "the first bar's last button went above 10";
}

TEST_F(ButtonBar, ATriggerThatStartsAboveMinus1NeverFires) {
  start(0);
  scene->seconds(6);
  EXPECT_EQ(bars(), 1u) << "no new bar, let alone one per frame";
  EXPECT_EQ(scene->live_named("bar_low").front()->get<BTN_seisei>()->Btn_on(), 0);
}
