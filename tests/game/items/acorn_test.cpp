#include <gtest/gtest.h>

#include <set>

#include "game/items/donguri_Script.h"
#include "game/items/donguri_tap.h"
#include "tests/game/items/items_scene.h"

namespace {

using eng::Vec3;

TEST(AcornSpawner, FirstAcornOnFrame1000ThenEvery1500To1999FramesFromEachTemplate) {
  ItemsScene s;
  const auto acorns = s.acorns();
  s.spawner("DonguriObject", "donguri_Script", {-6, 0, 0}, {{"car", ItemsScene::V{acorns}}});
  std::vector<uint64_t> frames;
  std::set<std::string> kinds;
  const uint64_t start = s.road.world.frame();
  for (int f = 0; f < 40000; ++f) {
    const size_t before = s.tagged("donguri").size();
    s.road.world.step();
    const auto now = s.tagged("donguri");
    if (now.size() > before) {
      frames.push_back(s.road.world.frame() - start);
      kinds.insert(now.back()->name());
      EXPECT_EQ(now.back()->position(), (Vec3{-6, -2.5f, 6}));
    }
    // An acorn nobody taps lasts 16 s, less than the shortest wait: never two at once.
    ASSERT_LE(now.size(), 1u);
  }
  // The spawner's 1000th frame brings the first acorn.
  ASSERT_GE(frames.size(), 20u);
  EXPECT_EQ(frames[0], 1000u);
  std::set<uint64_t> gaps;
  for (size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i] - frames[i - 1], 1500u);
    EXPECT_LE(frames[i] - frames[i - 1], 1999u);
    gaps.insert(frames[i] - frames[i - 1]);
  }
  EXPECT_GT(gaps.size(), 10u);  // drawn anew each time
  EXPECT_EQ(kinds.size(), 3u);
}

class Acorn : public ::testing::Test {
 protected:
  eng::Object& acorn(Vec3 at = {0, -2.5f, 6}, bool drifting = false) {
    eng::Object& a = s.road.world.instantiate(*s.acorns(drifting)[0], at);
    s.road.world.step();  // started
    return a;
  }
  ItemsScene s;
};

TEST_F(Acorn, UntappedItGoesAfter16SecondsWithoutAHeart) {
  const int hearts = s.road.ledger->Heart();
  eng::Object& a = acorn();
  const eng::ObjectId id = a.id();
  s.seconds(15.9);
  EXPECT_NE(s.road.world.get(id), nullptr);
  s.seconds(0.2);
  EXPECT_EQ(s.road.world.get(id), nullptr);
  EXPECT_EQ(s.road.ledger->Heart(), hearts);
  EXPECT_TRUE(s.road.hearts().empty());
}

TEST_F(Acorn, EveryTapBoingsButOnlyTheFirstOffersAHeartAndItGoes04sLater) {
  eng::Object& a = acorn();
  donguri_tap& tap = *a.get<donguri_tap>();
  const eng::ObjectId id = a.id();
  s.road.world.clear_played_sounds();
  tap.onClickAct();
  EXPECT_EQ(s.count("boin"), 1);  // at once
  s.seconds(0.2);
  const int hearts_after_first = s.road.ledger->Heart();
  for (int i = 0; i < 50; ++i) tap.onClickAct();
  EXPECT_EQ(s.count("boin"), 51);
  EXPECT_EQ(s.road.ledger->Heart(), hearts_after_first);
  s.seconds(0.15);
  EXPECT_NE(s.road.world.get(id), nullptr);
  s.seconds(0.1);  // 0.4 s after the first tap
  EXPECT_EQ(s.road.world.get(id), nullptr);
}

TEST_F(Acorn, OneAcornInFourReleasesAHeartHalfAUnitToItsRight) {
  // Seeded runs: over 400 acorns tapped once each, about a hundred win; each win is one heart on the ledger
  // and one heart effect at the acorn's x + 0.5, staying after the acorn has gone.
  for (const uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ItemsScene scene(seed);
    const int start = scene.road.ledger->Heart();
    const auto templates = scene.acorns();
    int won = 0;
    for (int i = 0; i < 400; ++i) {
      const Vec3 at{static_cast<float>(i % 9) - 4, -2.5f, 6};
      eng::Object& a = scene.road.world.instantiate(*templates[static_cast<size_t>(i % 3)], at);
      scene.road.world.step();
      const size_t before = scene.road.hearts().size();
      ASSERT_TRUE(scene.road.world.tap(a));
      const auto hearts = scene.road.hearts();
      if (hearts.size() > before) {
        ++won;
        EXPECT_EQ(hearts.back()->position(), (Vec3{at.x + 0.5f, at.y, at.z}));
      }
      EXPECT_EQ(scene.road.ledger->Heart(), std::min(start + won, 1000));
      scene.seconds(0.5);  // the acorn goes; its heart effect plays on
    }
    EXPECT_GE(won, 70);
    EXPECT_LE(won, 130);
    EXPECT_TRUE(scene.tagged("donguri").empty());
  }
}

TEST_F(Acorn, EachTimerRemovesItsOwnAcornWhenTwoAreOut) {
  eng::Object& first = acorn({-3, -2.5f, 6});
  s.seconds(5);
  eng::Object& second = acorn({3, -2.5f, 6});
  const eng::ObjectId first_id = first.id(), second_id = second.id();

  // A tap on the second acorn removes the second, not the first found by tag.
  second.get<donguri_tap>()->onClickAct();
  s.seconds(0.5);
  EXPECT_NE(s.road.world.get(first_id), nullptr);
  EXPECT_EQ(s.road.world.get(second_id), nullptr);

  eng::Object& third = acorn({0, -2.5f, 6});
  const eng::ObjectId third_id = third.id();
  s.seconds(11);  // the first's 16 s are up: it goes, the third stays
  EXPECT_EQ(s.road.world.get(first_id), nullptr);
  EXPECT_NE(s.road.world.get(third_id), nullptr);
}

TEST_F(Acorn, ADriftingAcornFollowsTheTrainAndGoesPast20) {
  s.road.ride->SetSpeed_densha(0);
  eng::Object& a = acorn({5, -2.5f, 6}, true);
  s.seconds(10);
  EXPECT_FLOAT_EQ(a.position().x, 5);  // at rest it stays
  s.road.ride->SetSpeed_densha(5);     // 8 units a second
  s.seconds(1);
  EXPECT_NEAR(a.position().x, 13, 0.15f);
  const eng::ObjectId id = a.id();
  s.seconds(0.8);
  ASSERT_NE(s.road.world.get(id), nullptr);
  s.seconds(0.3);
  EXPECT_EQ(s.road.world.get(id), nullptr);
}

}  // namespace
