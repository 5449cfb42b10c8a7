// The small answers of the ride scene's plain things: a piece of scenery squashes and bounces with its own
// sound, the main train hops with its horn, and the train-choice buttons bring out a new train with a knock
// and a swell.
#include <gtest/gtest.h>

#include "engine/input/tap_target.h"
#include "engine/media/audio.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "game/ride/Audio_Controller.h"
#include "game/ride/BgCangeScript.h"
#include "game/ride/Densha_henkou_BTN.h"
#include "game/ride/main_train_tap.h"
#include "game/ride/scenery_tap.h"
#include "tests/game/ride/ride_fixture.h"

namespace {

using V = eng::FieldValue;

class TapAnswerBehaviours : public RideFixture {
 protected:
  std::vector<std::string> heard() const {
    std::vector<std::string> out;
    for (const auto& p : world.played_sounds()) out.push_back(p.clip);
    return out;
  }
  eng::AudioClip poyon{"poyon", "poyon.wav", 0.42, nullptr};
  eng::AudioClip poka01{"poka01", "poka01.wav", 0.32, nullptr};
  eng::AudioClip horn{"densha_horn", "densha_horn.wav", 1.0, nullptr};
};

TEST_F(TapAnswerBehaviours, ScenerySquashesAndBouncesBackWithOneSoundPerBounceAndDriftsOn) {
  build();
  Builder b("post_box");
  b.scale({0.5f, 0.5f, 1}).audio().sprite().tap("scenery_tap", "onClickAct");
  b.behaviour("BgCangeScript").behaviour("scenery_tap", {{"se", V{&poyon}}});
  eng::Object& piece = world.instantiate(*keep(std::move(b)), {-6, -2.8f, 7});
  world.run_frames(200);  // the ride at its running speed of 2
  world.clear_played_sounds();

  const float y = piece.position().y;
  const float x = piece.position().x;
  ASSERT_TRUE(world.tap(piece));
  world.run_frames(5);
  EXPECT_GT(piece.local_scale().x, 0.5f);  // squashed: wider and lower
  EXPECT_LT(piece.local_scale().y, 0.5f);
  EXPECT_TRUE(world.tap(piece));  // a drumming finger: dropped while it bounces
  float lowest_x = piece.position().x;
  for (int f = 0; f < 60; ++f) {
    world.step();
    EXPECT_GT(piece.position().x, lowest_x);  // it drifts on with the landscape all the while
    lowest_x = piece.position().x;
  }
  EXPECT_NEAR(piece.local_scale().x, 0.5f, 1e-4f);  // back to its own size
  EXPECT_NEAR(piece.local_scale().y, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(piece.position().y, y);
  EXPECT_GT(piece.position().x, x + 1.6f * 2 * 65 / 60 - 0.05f);
  EXPECT_EQ(heard(), std::vector<std::string>{"poyon"});

  // Once it has settled, the next tap bounces it again.
  ASSERT_TRUE(world.tap(piece));
  world.step();
  EXPECT_EQ(heard(), (std::vector<std::string>{"poyon", "poyon"}));
}

TEST_F(TapAnswerBehaviours, TheMainTrainHopsWithItsHornAlongItsWholeLengthAndSettlesOnItsRails) {
  build();
  eng::Image long_train{"trains/long", "long.svg", 9.5f, 3.5f};
  Builder b("zairaisen_07");
  b.tag("densha_0").audio().sprite().tap("main_train_tap", "onClickAct", 6.3f);
  b.behaviour("main_train_tap", {{"se", V{&horn}}});
  eng::Object& train = world.instantiate(*keep(std::move(b)), {0.9f, -0.8f, 32.5f});
  train.sprite()->image = &long_train;
  world.step();
  world.clear_played_sounds();
  EXPECT_FLOAT_EQ(train.tap_target()->width, 9.5f);  // the whole train answers, not its middle 6.3

  ASSERT_TRUE(world.tap(train));
  world.run_frames(4);
  EXPECT_GT(train.position().y, -0.8f + main_train_tap::kHopHeight / 2);  // up on its springs
  EXPECT_TRUE(world.tap(train));                                          // dropped while it hops
  world.run_frames(40);
  EXPECT_FLOAT_EQ(train.position().y, -0.8f);  // back on its rails
  EXPECT_FLOAT_EQ(train.position().x, 0.9f);
  EXPECT_EQ(heard(), std::vector<std::string>{"densha_horn"});

  ASSERT_TRUE(world.tap(train));
  world.step();
  EXPECT_EQ(heard(), (std::vector<std::string>{"densha_horn", "densha_horn"}));
}

TEST_F(TapAnswerBehaviours, TrainButtonsBringOutTheirKindOfTrainWithAKnockAndASwell) {
  build();
  world.step();
  world.find("_ScriptFolder")->get<Audio_Controller>()->poka01 = &poka01;
  for (const bool shinkansen : {true, false}) {
    SCOPED_TRACE(shinkansen);
    Builder b(shinkansen ? "ShinkansenBtn" : "ZairaisenBtn");
    b.position({-2.9f, 4.3f, 0}).sprite().tap("Densha_henkou_BTN", "onClickAct");
    b.behaviour("Densha_henkou_BTN", {{"shinkansen", V{shinkansen}}});
    eng::Object& button = world.instantiate_under(*keep(std::move(b)), world.find("Canvas"));
    world.step();
    world.clear_played_sounds();

    ASSERT_TRUE(world.tap(button));
    world.run_frames(3);
    const std::vector<eng::Object*> trains = world.find_all_with_tag("densha_0");
    ASSERT_EQ(trains.size(), 1u);
    EXPECT_EQ(trains[0]->name()[0], shinkansen ? 's' : 'z');
    EXPECT_FLOAT_EQ(ride->Speed_densha(), shinkansen ? 6 : 2);
    EXPECT_EQ(heard(), std::vector<std::string>{"poka01"});
    EXPECT_GT(button.local_scale().x, 1.01f);  // the swell
    world.run_frames(60);
    EXPECT_NEAR(button.local_scale().x, 1, 1e-4f);
  }
}

}  // namespace
