#include <gtest/gtest.h>

#include "game/items/jet_Script.h"
#include "game/items/jet_fly_Script.h"
#include "game/items/ufo_Script.h"
#include "game/items/ufo_tap.h"
#include "tests/game/items/items_scene.h"

namespace {

using eng::Vec3;

class Ufo : public ::testing::Test {
 protected:
  void SetUp() override {
    spawner = &s.spawner("UFOObject", "ufo_Script", {4, 0, 0}, {{"UFO", ItemsScene::V{s.ufo()}}});
  }
  ItemsScene s;
  eng::Object* spawner = nullptr;
};

TEST_F(Ufo, ComesAt100sThenEvery150sJittersFor8sAndGoesWithoutAHeart) {
  for (const double visit : {100.0, 250.0, 400.0}) {
    SCOPED_TRACE(visit);
    while (s.road.world.time() < visit - 0.05) {
      s.road.world.step();
      ASSERT_TRUE(s.tagged("ufo").empty());
    }
    s.seconds(0.1);
    const auto out = s.tagged("ufo");
    ASSERT_EQ(out.size(), 1u);
    eng::Object& ufo = *out[0];
    const eng::ObjectId id = ufo.id();
    EXPECT_NEAR(ufo.position().x, 4, 2.1f);  // six frames of jitter
    EXPECT_NEAR(ufo.position().y, 3.28f, 0.55f);
    EXPECT_FLOAT_EQ(ufo.position().z, 27);
    EXPECT_EQ(spawner->get<ufo_Script>()->Ikkai(), 0);
    EXPECT_EQ(s.count("ufo"), 1);  // its hum, through the sound board
    s.road.world.clear_played_sounds();

    // It shakes in every frame of its visit.
    int still = 0;
    for (int f = 0; f < 60 * 7; ++f) {
      const Vec3 last = ufo.position();
      s.road.world.step();
      still += ufo.position() == last;
    }
    EXPECT_LE(still, 10);  // only where both draws come out 0
    s.seconds(1);
    EXPECT_EQ(s.road.world.get(id), nullptr);
    EXPECT_EQ(spawner->get<ufo_Script>()->Ikkai(), 1);
    EXPECT_TRUE(s.road.hearts().empty());
    EXPECT_TRUE(s.live("ufo_bakuha").empty());
  }
}

TEST_F(Ufo, ManyTapsOnOneUfoGiveOneBurstAndOneHeartWhereItWas) {
  s.seconds(100.1);
  const auto out = s.tagged("ufo");
  ASSERT_EQ(out.size(), 1u);
  eng::Object& ufo = *out[0];
  const Vec3 at = ufo.position();
  const int hearts = s.road.ledger->Heart();
  // Two taps in one frame through the input, and the handler called again on top.
  s.road.world.queue_tap(ufo);
  s.road.world.queue_tap(ufo);
  ufo.get<ufo_tap>()->onClickAct();
  ufo.get<ufo_tap>()->onClickAct();
  s.road.world.step();
  EXPECT_EQ(s.road.ledger->Heart(), hearts + 1);
  ASSERT_EQ(s.live("ufo_bakuha").size(), 1u);
  EXPECT_EQ(s.live("ufo_bakuha")[0]->position(), at);
  ASSERT_EQ(s.road.hearts().size(), 1u);
  EXPECT_EQ(s.road.hearts()[0]->position(), at);
  EXPECT_TRUE(s.tagged("ufo").empty());
  EXPECT_EQ(spawner->get<ufo_Script>()->Ikkai(), 1);  // no more jitter

  // The visit's timer ends quietly; the next UFO comes on time and pays again.
  s.seconds(10);
  EXPECT_TRUE(s.tagged("ufo").empty());
  s.seconds(150 - 10);
  ASSERT_EQ(s.tagged("ufo").size(), 1u);
  EXPECT_TRUE(s.road.world.tap(*s.tagged("ufo")[0]));
  EXPECT_EQ(s.road.ledger->Heart(), hearts + 2);
}

TEST(Jet, EveryFlightLeavesTheScreenAndGoesSoJetsNeverPileUp) {
  ItemsScene s;
  s.spawner("JetObject", "jet_Script", {13, 3.6f, 50}, {{"jet", ItemsScene::V{s.jet()}}});
  // Two hours of play at 60 frames a second.
  std::vector<double> starts;
  size_t most = 0;
  const double half_view = 5.0 * 1280 / 720;
  for (int f = 0; f < 2 * 3600 * 60; ++f) {
    const size_t before = s.live("jet").size();
    s.road.world.step();
    const auto jets = s.live("jet");
    most = std::max(most, jets.size());
    if (jets.size() > before) starts.push_back(s.road.world.time());
    for (eng::Object* j : jets)  // still (partly) in view, or not yet arrived from the right
      ASSERT_GT(j->position().x + 1.4, -half_view - 3.5 / 60);
  }
  EXPECT_EQ(most, 1u);
  ASSERT_GE(starts.size(), 60u);  // about one every 84 s
  EXPECT_LE(starts.size(), 145u);
  EXPECT_GE(starts[0], 50);
  EXPECT_LE(starts[0], 120);
  for (size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 50 - 1e-6);
    EXPECT_LE(starts[i] - starts[i - 1], 120 + 1e-6);
  }
  EXPECT_LE(s.road.world.object_count(), 40u);  // nothing left over from the flights
}

TEST(Jet, FliesLeftAtItsSpeedAndGoesOnceWhollyPastTheLeftEdge) {
  struct Screen {
    float width, height;
  };
  for (const Screen screen : {Screen{1280, 720}, Screen{1024, 768}, Screen{2400, 1080}}) {
    SCOPED_TRACE(screen.width);
    ItemsScene s;
    s.road.world.input().set_screen_size(screen.width, screen.height);
    eng::Object& jet = s.road.world.instantiate(*s.jet(), {0, 3.6f, 50});
    const eng::ObjectId id = jet.id();
    s.seconds(1);
    EXPECT_NEAR(jet.position().x, -3.5f, 1e-3f);
    const float gone_at = -5.0f * screen.width / screen.height - 1.4f;  // its right edge leaves the view
    while (s.road.world.get(id) && jet.position().x > gone_at + 0.1f) {
      EXPECT_FALSE(jet.get<jet_fly_Script>()->past_left_edge());
      s.road.world.step();
    }
    ASSERT_NE(s.road.world.get(id), nullptr);
    s.seconds(0.1);
    EXPECT_EQ(s.road.world.get(id), nullptr);
  }
}

}  // namespace
