#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/sprite.h"
#include "game/traffic/Taxi_Script.h"
#include "game/traffic/taxi_hokousha_tap.h"
#include "game/traffic/taxi_tap.h"
#include "tests/game/traffic/road_scene.h"

namespace {

using TaxiState = taxi_hokousha_tap::State;

// The road with a canvas and the taxi service on "TaxiObject" at x = -12, offering one taxi with its own
// horn; pedestrians are created by the tests unless a test gives the service some.
class Taxi : public ::testing::Test {
 protected:
  using Builder = testing_support::PrefabBuilder;
  using V = eng::FieldValue;

  void SetUp() override { road.build(); }

  void build(std::vector<const eng::Prefab*> service_walkers = {}) {
    road.clips.push_back({"taxi_horn", "taxi_horn.wav", 0.4, nullptr});
    Builder taxi("taxi");
    taxi.tag("Taxi")
        .sprite()
        .audio()
        .tap("taxi_tap", "onClickAct", 2)
        .behaviour("taxi_tap", {{"se", V{&road.clips.back()}}, {"heart_get", V{road.heart_get}}});
    taxi_template = road.keep(std::move(taxi));
    Builder sign("TaxiStopBtn");
    sign.position({0, 1.3f, 0}).sprite();
    Builder walker("hokousha");
    walker.sprite()
        .tap("taxi_hokousha_tap", "onClickAct", 1)
        .behaviour("taxi_hokousha_tap", {{"TaxiStopBtn", V{road.keep(std::move(sign))}}});
    walker_template = road.keep(std::move(walker));

    Builder scene("Canvas");
    scene.canvas();
    scene.node("TaxiObject", -1);
    scene.position({-12, 0, 0})
        .behaviour("Taxi_Script", {{"car", V{std::vector<const eng::Prefab*>{taxi_template}}},
                                   {"hokousha", V{std::move(service_walkers)}}});
    scene_prefab = std::move(scene.prefab());
    road.world.instantiate_scene(scene_prefab);
    road.world.step();
  }

  // A started pedestrian, having walked one frame to x.
  eng::Object& walker(float x) {
    eng::Object& w = road.world.instantiate(*walker_template, {x - 2.8f / 60, -3, 5});
    road.world.step();
    return w;
  }
  eng::Object* canvas() { return road.world.find("Canvas"); }
  int count(const std::string& clip) const {
    int n = 0;
    for (const std::string& s : road.sounds()) n += s == clip;
    return n;
  }
  void seconds(double s) { road.world.run_frames(static_cast<int>(std::lround(s * 60))); }

  // What a hailed taxi did until it and its pedestrian had gone.
  struct Ride {
    int frames_to_stop = -1;
    float walker_at_stop = 0, taxi_at_stop = 0;
    bool met_by_equal_floors = false;  // floor(walker) = floor(taxi) + 1 after some approaching step
    bool gone = false;
  };
  Ride hailed_ride(eng::Object& w) {
    Ride ride;
    taxi_hokousha_tap& tap = *w.get<taxi_hokousha_tap>();
    const eng::WeakRef walker_ref = &w;
    EXPECT_TRUE(road.world.tap(w));
    const eng::WeakRef taxi_ref = tap.called_taxi();
    EXPECT_TRUE(taxi_ref);
    for (int f = 1; f < 60 * 60 && walker_ref; ++f) {
      const int before = tap.state();
      road.world.step();
      if (!walker_ref || !taxi_ref) break;
      if (before == TaxiState::Approaching) {
        const float wx = w.position().x, tx = taxi_ref->position().x;
        if (std::floor(wx) == std::floor(tx) + 1) ride.met_by_equal_floors = true;
        if (tap.state() == TaxiState::Stopped) {
          ride.frames_to_stop = f;
          ride.walker_at_stop = wx;
          ride.taxi_at_stop = tx;
        }
      }
    }
    road.world.step();
    ride.gone = !walker_ref && !taxi_ref && !road.world.find_with_tag("Taxi");
    return ride;
  }

  RoadScene road;
  eng::Prefab scene_prefab;
  const eng::Prefab* taxi_template = nullptr;
  const eng::Prefab* walker_template = nullptr;
};

}  // namespace

TEST_F(Taxi, AHailedTaxiRacesInStopsBesideThePedestrianAndLeavesWithThem) {
  build();
  // Untapped: the pedestrian walks right at 2.8 a second and goes beyond x = 32; no taxi comes.
  eng::Object& passer = walker(24);
  const eng::WeakRef passer_ref = &passer;
  seconds(2.5);
  ASSERT_TRUE(passer_ref);
  EXPECT_NEAR(passer.position().x, 24 + 2.8f * 2.5f, 1e-3f);
  seconds(0.4);
  EXPECT_FALSE(passer_ref);
  EXPECT_EQ(road.world.find_with_tag("Taxi"), nullptr);

  // The tap: the bell, the sign on the canvas where its template puts it, a taxi at the right edge. No heart.
  eng::Object& w = walker(-5);
  taxi_hokousha_tap& tap = *w.get<taxi_hokousha_tap>();
  const int hearts = road.ledger->Heart();
  road.world.clear_played_sounds();
  ASSERT_TRUE(road.world.tap(w));
  EXPECT_EQ(road.sounds(), std::vector<std::string>{"pinpon"});
  eng::Object* sign = canvas()->find_child("TaxiStopBtn");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->local_position(), (eng::Vec3{0, 1.3f, 0}));
  eng::Object* taxi = tap.called_taxi();
  ASSERT_NE(taxi, nullptr);
  EXPECT_EQ(taxi, road.world.find_with_tag("Taxi"));
  EXPECT_EQ(taxi->position(), (eng::Vec3{23, -2.7f, 6}));
  const eng::WeakRef taxi_ref = taxi;

  // A second tap: no bell, no sign, no second taxi.
  road.world.clear_played_sounds();
  ASSERT_TRUE(road.world.tap(w));
  EXPECT_TRUE(road.sounds().empty());
  EXPECT_EQ(canvas()->children().size(), 1u);
  EXPECT_EQ(road.world.find_all_with_tag("Taxi").size(), 1u);

  // It comes in at 11 a second and stops one unit left of the pedestrian.
  road.world.step();
  EXPECT_NEAR(taxi->position().x, 23 - 11 / 60.f, 1e-3f);
  while (tap.state() == TaxiState::Approaching) road.world.step();
  EXPECT_EQ(std::floor(w.position().x), std::floor(taxi->position().x) + 1);
  const float gap = w.position().x - taxi->position().x;

  // Beside the pedestrian, who fades out within the second; then it drives off left at 9 a second.
  seconds(0.45);
  EXPECT_NEAR(w.position().x - taxi->position().x, gap, 1e-3f);
  EXPECT_FLOAT_EQ(w.sprite()->alpha(), 1);
  seconds(0.55);
  EXPECT_FLOAT_EQ(w.sprite()->alpha(), 0);
  road.world.step();
  ASSERT_EQ(tap.state(), TaxiState::Leaving);
  const float taxi_x = taxi->position().x;
  seconds(1);
  EXPECT_NEAR(taxi->position().x, taxi_x - 9, 1e-3f);
  seconds(5);
  EXPECT_FALSE(taxi_ref);
  EXPECT_EQ(road.world.find_with_tag("Taxi"), nullptr);
  EXPECT_EQ(road.ledger->Heart(), hearts);
}

TEST_F(Taxi, EveryHailedTaxiMeetsItsPedestrianWhereverTheTapWas) {
  build();
  struct Row {
    float x;
    bool meets_by_equal_floors;  // false: the floors skip the meeting point, or the walker is past it
  };
  const Row rows[] = {
      {-10, true},
      {0, true},
      {8, true},
      {20, true},
      // Both floors change in the same frame: the difference jumps past 1.
      {-7.37f, false},
      {3.92f, false},
      {21.51f, false},
      // At or right of the arriving taxi: already past the meeting point.
      {24.5f, false},
      {30, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("tapped at x = " + std::to_string(row.x));
    const Ride ride = hailed_ride(walker(row.x));
    EXPECT_EQ(ride.met_by_equal_floors, row.meets_by_equal_floors);
    ASSERT_GT(ride.frames_to_stop, 0);
    if (row.x < 23) {
      EXPECT_GT(ride.walker_at_stop - ride.taxi_at_stop, 0);
      EXPECT_LT(ride.walker_at_stop - ride.taxi_at_stop, 2);
    } else {
      EXPECT_EQ(ride.frames_to_stop, 1);  // stops at once, where it came in
    }
    EXPECT_TRUE(ride.gone);
  }
}

TEST_F(Taxi, ATappedTaxiHornsAndBouncesEveryTimeAndOnlyItsFirstTapRollsForAHeart) {
  build();
  eng::Object& taxi = road.world.instantiate(*taxi_template, {3, -2.7f, 6});
  road.world.step();
  // Three quick taps: each raises it 0.3 and is undone 0.05 s later, back on the lane.
  ASSERT_TRUE(road.world.tap(taxi));
  EXPECT_NEAR(taxi.position().y, -2.4f, 1e-4f);
  road.world.step();
  ASSERT_TRUE(road.world.tap(taxi));
  road.world.step();
  ASSERT_TRUE(road.world.tap(taxi));
  EXPECT_NEAR(taxi.position().y, -2.7f + 0.9f, 1e-4f);
  int horns = 0;
  for (const eng::PlayedSound& s : road.world.played_sounds())
    if (s.clip == "taxi_horn") {
      ++horns;
      EXPECT_EQ(s.object, "taxi");  // on its own audio source
    }
  EXPECT_EQ(horns, 3);
  road.world.run_frames(1);
  EXPECT_NEAR(taxi.position().y, -2.7f + 0.6f, 1e-4f);  // the first raise is undone
  road.world.run_frames(2);
  EXPECT_NEAR(taxi.position().y, -2.7f, 1e-4f);
  road.world.destroy(&taxi);

  // Tapped twice each, about one taxi in twenty releases a heart, 0.8 above where it was tapped.
  const int start = road.ledger->Heart();
  int won = 0;
  for (int i = 0; i < 400; ++i) {
    eng::Object& t = road.world.instantiate(*taxi_template, {static_cast<float>(i % 7), -2.7f, 6});
    road.world.step();
    const size_t before = road.hearts().size();
    ASSERT_TRUE(road.world.tap(t));
    ASSERT_TRUE(road.world.tap(t));
    if (road.hearts().size() > before) {
      ++won;
      EXPECT_NEAR(road.hearts().back()->position().y, -2.7f + 0.8f, 1e-4f);
    }
    EXPECT_LE(road.hearts().size(), before + 1);
    road.world.destroy(&t);
  }
  EXPECT_EQ(road.ledger->Heart(), start + won);
  EXPECT_GE(won, 8);
  EXPECT_LE(won, 35);
}

TEST_F(Taxi, PedestriansComeFromTheServicesXAtThirtySecondsThenThreeMinutesLaterThenEveryTwo) {
  Builder other("hokousha_b");
  other.sprite();
  build({road.keep(std::move(other))});
  std::vector<std::pair<int, eng::Vec3>> seen;  // frame, where
  uint64_t last_order = 0;
  for (int f = 0; f < 331 * 60; ++f) {
    road.world.step();
    for (eng::Object* o : road.world.objects())
      if (o->name() == "hokousha_b" && o->creation_order() > last_order) {
        seen.push_back({f, o->position()});
        last_order = o->creation_order();
      }
  }
  ASSERT_EQ(seen.size(), 3u);
  const int expected[] = {30, 210, 330};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(seen[i].first, expected[i] * 60, 1);
    EXPECT_EQ(seen[i].second, (eng::Vec3{-12, -3, 5}));
  }
}
