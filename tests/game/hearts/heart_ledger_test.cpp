// The ledger's grants, costs and displays during a ride.
#include "tests/game/hearts/hearts_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class HeartLedger : public HeartsFixture {
 protected:
  // A launch on a day already played, with `hearts` hearts, and nothing logged or played yet.
  void ride_with(int hearts, double frame_time = 1.0 / 60.0) {
    seed_started(hearts, kDay);
    launch(kDay, true, frame_time);
    world->log().clear_captured();
    world->clear_played_sounds();
  }
};

TEST_F(HeartLedger, TapHeartsStopAt1000ButAlwaysSparkle) {
  ride_with(999);
  ledger->AddHeartTap();
  EXPECT_EQ(ledger->Heart(), 1000);
  EXPECT_EQ(stored_heart(), 1000);
  EXPECT_EQ(label(), "1000");
  EXPECT_EQ(infos(), Strings{"ハートが追加された1000"});
  world->step();
  EXPECT_EQ(button_state(), "tap");

  ledger->AddHeartTap();
  EXPECT_EQ(ledger->Heart(), 1000);
  EXPECT_EQ(stored_heart(), 1000);
  EXPECT_EQ(infos().size(), 1u);
  EXPECT_EQ(sounds(), (Strings{"kirakirarin", "kirakirarin"}));
}

TEST_F(HeartLedger, ATimedHeartComesEvery300SecondsUpTo999) {
  ride_with(997, 0.5);
  run_seconds(299.5);
  EXPECT_EQ(ledger->Heart(), 997);
  run_seconds(0.5);
  EXPECT_EQ(ledger->Heart(), 998);
  EXPECT_EQ(stored_heart(), 998);
  EXPECT_EQ(sounds(), Strings{"poon"});
  EXPECT_EQ(button_state(), "tap");

  run_seconds(300);
  EXPECT_EQ(ledger->Heart(), 999);
  run_seconds(300);
  EXPECT_EQ(ledger->Heart(), 999);
  EXPECT_EQ(stored_heart(), 999);
  EXPECT_EQ(infos(), Strings{"ハートがいっぱいです999"});
  EXPECT_EQ(sounds().size(), 2u);
}

TEST_F(HeartLedger, AdvertisementGrantsPassTheCapsAndEachChannelWaits900Seconds) {
  ride_with(1000, 0.5);
  ledger->add_Heart();
  EXPECT_EQ(ledger->Heart(), 1005);
  EXPECT_EQ(stored_heart(), 1005);
  EXPECT_EQ(ledger->Ad_Timer(), 1);
  EXPECT_EQ(ledger->Ad_Timer2(), 0);
  run_seconds(100);
  ledger->add_Heart();  // a second grant while channel 1 waits
  ledger->add_Heart2();
  EXPECT_EQ(ledger->Heart(), 1015);
  EXPECT_EQ(ledger->Ad_Timer2(), 1);
  run_seconds(799.5);
  EXPECT_EQ(ledger->Ad_Timer(), 1);
  run_seconds(0.5);
  EXPECT_EQ(ledger->Ad_Timer(), 0);  // 900 s after the first grant
  EXPECT_EQ(ledger->Ad_Timer2(), 1);
  run_seconds(100);
  EXPECT_EQ(ledger->Ad_Timer2(), 0);
  EXPECT_EQ(stored_heart(), 1015);
}

TEST_F(HeartLedger, ThePanelShowsZeroToFiveHearts) {
  for (int hearts : {0, 1, 2, 3, 4, 5, 6, 120}) {
    SCOPED_TRACE(hearts);
    ride_with(hearts);
    EXPECT_EQ(panel(), "heart_panel_" + std::to_string(std::min(hearts, 5)));
    EXPECT_EQ(label(), std::to_string(hearts));
    world->step();
    size_t panels = 0;
    for (eng::Object* o : world->objects()) panels += o->tag() == "Heart_panel" ? 1 : 0;
    EXPECT_EQ(panels, 1u);  // every earlier panel has gone
  }
}

TEST_F(HeartLedger, PaymentsTakeFiveWithoutCheckingAndANegativeCountLeavesThePanel) {
  ride_with(7);
  ledger->subtraction_Heart();
  EXPECT_EQ(ledger->Heart(), 2);
  EXPECT_EQ(panel(), "heart_panel_2");
  ledger->subtraction_Heart();
  EXPECT_EQ(ledger->Heart(), -3);
  EXPECT_EQ(stored_heart(), -3);
  EXPECT_EQ(label(), "-3");
  EXPECT_EQ(panel(), "heart_panel_2");
  EXPECT_EQ(infos(), (Strings{"ハート消費した2", "ハート消費した-3"}));

  ride_with(5);
  ledger->subtraction_Heart();
  world->step();
  EXPECT_EQ(panel(), "heart_panel_0");
  EXPECT_EQ(live_named("heart_panel_5"), 0u);
}

// Each of the special-vehicle buttons of a period reports its end: one special button comes back, 7 s after
// the first report, and a report while the button is on the screen brings no second one.
TEST_F(HeartLedger, TheEndOfASpecialPeriodBringsOneSpecialButtonBack7SecondsLater) {
  ride_with(20, 0.5);
  // The special popup has taken the button away and started the countdown.
  world->destroy(world->find_with_tag("SP_BTN"));
  eng::Object& timer = world->create_object("countdown");
  timer.set_tag("sp_timer");
  world->step();

  for (int button = 0; button < 4; ++button) ledger->SP_BTN_ONOFF();
  EXPECT_EQ(world->find_with_tag("sp_timer"), nullptr);
  run_seconds(6.5);
  EXPECT_EQ(live_named("SP_BTN_e"), 0u);
  run_seconds(0.5);
  EXPECT_EQ(live_named("SP_BTN_e"), 1u);
  ledger->SP_BTN_ONOFF();
  run_seconds(30);
  EXPECT_EQ(live_named("SP_BTN_e"), 1u);
}

}  // namespace
