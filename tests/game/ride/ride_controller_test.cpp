/*
 * Drives GameControllerScript by frames and by direct calls, checking its speed, scrolling
 * landscape, train switches, status label and button bar. The landscape and the button bar appear
 * in the first frame, so tests that inspect them step once after build(). In mode 0 a ramp raises
 * the speed by itself; tests that need a fixed speed select mode 1 or set the departure hold.
 * Scrolling distance is a layer's factor times the speed times the frame time of 1/60 s.
 */
#include "tests/game/ride/ride_fixture.h"

#include "engine/media/text_label.h"

using RideController = RideFixture;

TEST_F(RideController, AutomaticRampReachesTwoAfterAboutTwoHundredFramesAndStops) {
  build();
  int frames = 0;
  // The ramp adds 0.01 a frame, so 2 / 0.01 gives 200 frames, and rounding in the repeated sum may
  // shift that slightly. The cap of 1000 ends the loop if the speed never gets there.
  while (ride->Speed_densha() < 2 && frames < 1000) {
    world.step();
    ++frames;
  }
  EXPECT_NEAR(frames, 200, 2);
  world.run_frames(100);
  EXPECT_GE(ride->Speed_densha(), 2.0f);
  // The last step starts just below 2 and may overshoot by up to its full 0.01.
  EXPECT_LT(ride->Speed_densha(), 2.01f + 1e-4f);
}

TEST_F(RideController, DepartureHoldStopsTheRampAndLeverModeIgnoresIt) {
  build();
  // Ten frames bring the speed to about 0.1, far below 2, so only the hold can explain why it
  // stops rising.
  world.run_frames(10);
  ride->SetShuppatsu_shinkou(1);
  const float held = ride->Speed_densha();
  world.run_frames(30);
  EXPECT_FLOAT_EQ(ride->Speed_densha(), held);
  ride->SetShuppatsu_shinkou(0);
  ride->SetMascon_mode(1);
  world.run_frames(30);
  EXPECT_FLOAT_EQ(ride->Speed_densha(), held);
}

TEST_F(RideController, SpeedStepsActOnlyWithinTheirLimits) {
  build();
  struct Case {
    void (GameControllerScript::*step)();
    float from;
    float expected;
  };
  // The limit is tested on the speed before the step, so the step itself may cross it: 6.0 still
  // gains 0.03 and becomes 6.03, while 6.01 stays. Braking likewise takes 0.003 from 0.001 and
  // ends at -0.002, after which the downward steps no longer act.
  const Case cases[] = {
      {&GameControllerScript::Speed_Up_1, 1.9f, 1.905f},
      {&GameControllerScript::Speed_Up_1, 2.0f, 2.0f},
      {&GameControllerScript::Speed_Up_2, 3.99f, 4.0f},
      {&GameControllerScript::Speed_Up_2, 4.0f, 4.0f},
      {&GameControllerScript::Speed_Up_3, 6.0f, 6.03f},
      {&GameControllerScript::Speed_Up_3, 6.01f, 6.01f},
      {&GameControllerScript::Speed_Down_1, 0.001f, -0.002f},
      {&GameControllerScript::Speed_Down_1, 0.0f, 0.0f},
      {&GameControllerScript::Speed_Down_2, 0.002f, -0.003f},
      {&GameControllerScript::Speed_Down_2, -0.001f, -0.001f},
  };
  GameControllerScript& g = *ride;
  for (const Case& c : cases) {
    g.SetSpeed_densha(c.from);
    (g.*c.step)();
    EXPECT_NEAR(g.Speed_densha(), c.expected, 1e-5f) << "from " << c.from;
  }
}

TEST_F(RideController, LayersScrollAtTheirFactorsAndWrapAtExactly3197) {
  build();
  world.step();  // start: the landscape exists
  eng::Object* near1 = world.find_with_tag("bg00_1");
  eng::Object* far1 = world.find_with_tag("bg05_1");
  eng::Object* rail1 = world.find_with_tag("bg01_1");
  eng::Object* rail2 = world.find_with_tag("bg01_2");
  ASSERT_TRUE(near1 && far1 && rail1 && rail2);
  EXPECT_FLOAT_EQ(rail1->position().y, 1.0f);

  ride->SetMascon_mode(1);  // hold the speed where we put it
  ride->SetSpeed_densha(2);
  const float near_x = near1->position().x, far_x = far1->position().x;
  world.step();
  // The near layer moves 1.4 * 2 / 60, about 0.047, and the far one 0.1 * 2 / 60, about 0.003.
  EXPECT_NEAR(near1->position().x - near_x, 1.4f * 2 / 60, 1e-5f);
  EXPECT_NEAR(far1->position().x - far_x, 0.1f * 2 / 60, 1e-5f);

  // A piece that lands exactly on 31.97 wraps in that frame, 31.97 left of its partner, at the layer height.
  ride->SetSpeed_densha(0);
  // With the speed at 0 the piece is not carried past the bound, so this tests the exact value.
  // The height then shows which piece wrapped: this one goes from 1.0 to 1.1, while its partner
  // keeps 1.0.
  rail1->set_position({GameControllerScript::kPieceWidth, 1.0f, 35});
  world.step();
  EXPECT_NEAR(rail1->position().x, rail2->position().x - GameControllerScript::kPieceWidth, 1e-4f);
  EXPECT_FLOAT_EQ(rail1->position().y, 1.1f);
  EXPECT_FLOAT_EQ(rail2->position().y, 1.0f);
  EXPECT_FLOAT_EQ(world.find_with_tag("sora")->position().y, -0.8f);
}

TEST_F(RideController, TrainSwitchesReplaceTheMainTrainAndSetTheRunningSpeed) {
  build();
  world.step();
  ride->zairaisen_henkou();
  EXPECT_FLOAT_EQ(ride->Speed_densha(), 2.0f);
  const std::string line = world.log().texts().back();
  const std::string index = std::to_string(ride->densha_shitei);
  // The random seed is not fixed here, so the log may report either a first draw or a second one;
  // the index after the prefix must match in both cases.
  EXPECT_TRUE(line == "1回目" + index || line == "2回目" + index) << line;
  ride->shinkansen_henkou();
  EXPECT_FLOAT_EQ(ride->Speed_densha(), 6.0f);
  world.step();
  // Two switches have been made by now, yet just one main train may remain, and its name must
  // carry the index of the later switch.
  ASSERT_EQ(world.find_all_with_tag("densha_0").size(), 1u);
  EXPECT_EQ(world.find_with_tag("densha_0")->name(), "s" + std::to_string(ride->densha_shitei));
  world.run_frames(60);
  EXPECT_FLOAT_EQ(ride->Speed_densha(), 6.0f);  // the ramp never lowers the speed
}

TEST_F(RideController, ARepeatedIndexIsDrawnOnceMoreAndTheSecondDrawStands) {
  build();
  world.step();
  ride->SetMascon_mode(1);
  const float speed = ride->Speed_densha();
  // Before any switch the last index is 0: take a seed whose first draw is 0.
  uint64_t seed = 1;
  while (eng::Random(seed).range(0, 83) != 0) ++seed;
  // The probe replays the sequence the controller will see: the first draw is 0 and repeats the
  // last index, and the next is the expected result. Reseeding directly before the switch keeps
  // other draws from coming in between.
  eng::Random probe(seed);
  probe.range(0, 83);
  const int second = probe.range(0, 83);
  world.random().reseed(seed);
  ride->zairaisen_henkou();
  EXPECT_EQ(ride->densha_shitei, second);
  EXPECT_EQ(world.log().texts().back(), "2回目" + std::to_string(second));
  EXPECT_FLOAT_EQ(ride->Speed_densha(), speed);  // lever mode: the switch leaves the speed alone
  EXPECT_EQ(world.find_with_tag("densha_0")->name(), "z" + std::to_string(second));
}

TEST_F(RideController, StatusLabelShowsTheRideState) {
  build();
  world.step();  // the label is written before the ramp: it shows the speed of the previous frame
  EXPECT_EQ(world.find("Test_Text")->text()->text,
            "在来線：83/新幹線：38/電車指定：0/マスコン：0/BG：0/出発進行：0速度：0");
  world.step();
  // The first frame's ramp step of 0.01 becomes visible in this second write.
  EXPECT_EQ(world.find("Test_Text")->text()->text,
            "在来線：83/新幹線：38/電車指定：0/マスコン：0/BG：0/出発進行：0速度：0.01");
}

TEST_F(RideController, StatusLabelIsWrittenOnlyWhenTheStateItShowsChanges) {
  build();
  // Without the hold the ramp would change the displayed speed, and so the label, in every frame.
  ride->SetShuppatsu_shinkou(1);  // held: the speed stays
  world.run_frames(2);
  eng::TextLabel& label = *world.find("Test_Text")->text();
  EXPECT_EQ(label.text, "在来線：83/新幹線：38/電車指定：0/マスコン：0/BG：0/出発進行：1速度：0");
  label.text = "untouched";
  world.run_frames(5);
  EXPECT_EQ(label.text, "untouched");  // nothing it shows changed: not written again
  // The mode is part of the text, so changing it from 0 to 1 must bring a complete new write over
  // the marker.
  ride->Mascon_mode_toggle();
  world.step();
  EXPECT_EQ(label.text, "在来線：83/新幹線：38/電車指定：0/マスコン：1/BG：0/出発進行：1速度：0");
}

TEST_F(RideController, SecondButtonBarCallAddsACompleteSet) {
  build();
  Builder b("bar_btn");
  b.tag("bar");
  const eng::Prefab* btn = keep(std::move(b));
  // All 23 slots share one prefab, so counting its tag counts the buttons. The list must be filled
  // before the first frame, which builds the bar.
  ride->btn.assign(23, btn);
  world.step();
  EXPECT_EQ(world.find_all_with_tag("bar").size(), 23u);
  ride->Btn_seisei();
  // The direct call neither removes nor reuses the first set: 23 + 23 = 46.
  EXPECT_EQ(world.find_all_with_tag("bar").size(), 46u);
  EXPECT_EQ(world.find_with_tag("bar")->parent(), world.find("Canvas"));
}
