#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/sprite.h"
#include "game/traffic/bus_Script.h"
#include "game/traffic/bus_tap.h"
#include "tests/game/traffic/road_scene.h"

namespace {

using BusState = bus_tap::State;

// Buses standing on their own (no spawner), each with its stop, a group of three people and the sign.
class Bus : public ::testing::Test {
 protected:
  using Builder = testing_support::PrefabBuilder;
  using V = eng::FieldValue;

  void SetUp() override {
    road.build();
    Builder stop("bus_stop");
    stop.tag("busStop").sprite();
    Builder people("bus_hito");
    people.tag("bus_hito");
    for (int i = 0; i < 3; ++i) {
      people.node("person_" + std::to_string(i));
      people.sprite();
    }
    Builder sign("tomari");
    sign.tag("tomari").sprite();
    Builder bus("bus");
    bus.sprite()
        .tap("bus_tap", "onClickAct", 2)
        .behaviour("bus_tap", {{"heart_get", V{road.heart_get}},
                               {"BusStop", V{road.keep(std::move(stop))}},
                               {"BusHito", V{road.keep(std::move(people))}},
                               {"BusStopBtn", V{road.keep(std::move(sign))}}});
    bus_template = road.keep(std::move(bus));
    road.world.step();  // the ledger and the board start
  }

  // A bus that has started (its stop is out) and driven one frame.
  eng::Object& bus(float x) {
    eng::Object& b = road.world.instantiate(*bus_template, {x, -2.7f, 7});
    road.world.step();
    return b;
  }

  eng::Object* tagged(const char* tag) { return road.world.find_with_tag(tag); }
  int count(const std::string& clip) const {
    int n = 0;
    for (const std::string& s : road.sounds()) n += s == clip;
    return n;
  }
  void seconds(double s) { road.world.run_frames(static_cast<int>(std::lround(s * 60))); }

  // What a tapped bus did, frame by frame, until it had gone.
  struct Trip {
    int frames_to_halt = -1;
    float bus_at_halt = 0, stop_at_halt = 0;
    bool met_by_equal_floors = false;  // floor(bus) = floor(stop) + 1 after some approaching step
    bool gone = false;
  };
  Trip tapped_trip(eng::Object& b) {
    Trip trip;
    bus_tap& tap = *b.get<bus_tap>();
    const eng::WeakRef bus_ref = &b, stop_ref = tap.stop();
    EXPECT_TRUE(road.world.tap(b));
    for (int f = 1; f < 60 * 60 && bus_ref; ++f) {
      const int before = tap.state();
      road.world.step();
      if (!bus_ref) break;
      if (before == BusState::Approaching && stop_ref) {
        const float bx = b.position().x, sx = stop_ref->position().x;
        if (std::floor(bx) == std::floor(sx) + 1) trip.met_by_equal_floors = true;
        if (tap.state() == BusState::AtStop) {
          trip.frames_to_halt = f;
          trip.bus_at_halt = bx;
          trip.stop_at_halt = sx;
        }
      }
    }
    road.world.step();
    trip.gone = !bus_ref && !stop_ref && !tagged("busStop") && !tagged("bus_hito") && !tagged("tomari");
    return trip;
  }

  RoadScene road;
  const eng::Prefab* bus_template = nullptr;
};

}  // namespace

TEST_F(Bus, AnUntappedBusLeavesWithItsStopATappedOneBoardsItsPeopleAndLeavesFaster) {
  // Untapped: the stop waits at the left; bus and stop go once the bus is past x = -32; nobody waits.
  eng::Object& first = bus(23);
  const eng::WeakRef first_ref = &first;
  eng::Object* stop = tagged("busStop");
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->position(), (eng::Vec3{-21.3f, -2.99f, 5}));
  seconds(27.4);  // 2 units a second
  ASSERT_TRUE(first_ref);
  EXPECT_NEAR(first.position().x, 23 - 2 * (27.4f + 1 / 60.f), 1e-3f);
  EXPECT_FLOAT_EQ(tagged("busStop")->position().x, -21.3f);
  seconds(0.2);
  EXPECT_FALSE(first_ref);
  EXPECT_EQ(tagged("busStop"), nullptr);
  EXPECT_EQ(count("pinpon"), 0);

  // Tapped: the bell, the sign for a second, the people beside the stop; bus and stop close in.
  eng::Object& b = bus(5);
  const eng::WeakRef bus_ref = &b;
  bus_tap& tap = *b.get<bus_tap>();
  const eng::WeakRef stop_ref = tap.stop();
  ASSERT_TRUE(road.world.tap(b));
  EXPECT_EQ(count("pinpon"), 1);
  ASSERT_NE(tagged("tomari"), nullptr);
  EXPECT_EQ(tagged("tomari")->position(), (eng::Vec3{0, 0, 5}));
  eng::Object* people = tagged("bus_hito");
  ASSERT_NE(people, nullptr);
  EXPECT_EQ(people->position(), (eng::Vec3{-21, -2.99f, 5}));
  const eng::WeakRef people_ref = people;
  seconds(1);
  EXPECT_NEAR(b.position().x, 5 - 2 - 2 / 60.f, 1e-3f);
  EXPECT_NEAR(stop_ref->position().x, -21.3f + 2.8f, 1e-3f);
  EXPECT_NEAR(people_ref->position().x, -21 + 2.8f, 1e-3f);
  EXPECT_EQ(tagged("tomari"), nullptr);

  // It halts one unit right of its stop, and keeps beside it while the people fade out.
  while (tap.state() == BusState::Approaching) road.world.step();
  EXPECT_EQ(std::floor(b.position().x), std::floor(stop_ref->position().x) + 1);
  const float gap = b.position().x - stop_ref->position().x;
  seconds(0.45);
  EXPECT_NEAR(b.position().x - stop_ref->position().x, gap, 1e-3f);
  for (eng::Object* person : people_ref->children()) EXPECT_FLOAT_EQ(person->sprite()->alpha(), 1);
  seconds(1.1);
  for (eng::Object* person : people_ref->children()) EXPECT_FLOAT_EQ(person->sprite()->alpha(), 0);
  EXPECT_EQ(tap.state(), BusState::AtStop);

  // Two seconds after halting it leaves at 4 units a second; the stop drifts on; then all of it is gone.
  seconds(0.5);
  ASSERT_EQ(tap.state(), BusState::Leaving);
  const float bus_x = b.position().x, stop_x = stop_ref->position().x, people_x = people_ref->position().x;
  seconds(1);
  EXPECT_NEAR(b.position().x, bus_x - 4, 1e-3f);
  EXPECT_NEAR(stop_ref->position().x, stop_x + 2.8f, 1e-3f);
  EXPECT_FLOAT_EQ(people_ref->position().x, people_x);
  seconds(30);
  EXPECT_FALSE(bus_ref);
  EXPECT_FALSE(stop_ref);
  EXPECT_FALSE(people_ref);
  EXPECT_EQ(count("pinpon"), 1);
}

TEST_F(Bus, EveryTappedBusReachesItsStopAndIsRemovedWhereverItWasTapped) {
  struct Row {
    float x;
    bool meets_by_equal_floors;  // false: the floors skip the meeting point, or the bus starts past it
  };
  const Row rows[] = {
      {8, true},
      {0, true},
      {-10, true},
      {-19.5f, true},
      // Both floors change in the same frame: the difference jumps from 2 to 0.
      {-12.92f, false},
      {0.78f, false},
      {4.21f, false},
      // At and left of the stop: already past the meeting point.
      {-20.9f, true},
      {-21.3f, false},
      {-25, false},
      {-31.5f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("tapped at x = " + std::to_string(row.x));
    const Trip trip = tapped_trip(bus(row.x + 2 / 60.f));  // tapped after its first frame, at row.x
    EXPECT_EQ(trip.met_by_equal_floors, row.meets_by_equal_floors);
    ASSERT_GT(trip.frames_to_halt, 0);
    if (row.x > -21.3f + 1) {
      // A bus coming from the right halts beside its stop, less than two units right of it.
      EXPECT_GT(trip.bus_at_halt - trip.stop_at_halt, 0);
      EXPECT_LT(trip.bus_at_halt - trip.stop_at_halt, 2);
    } else {
      EXPECT_EQ(trip.frames_to_halt, 1);  // halts at once, where it is
    }
    EXPECT_TRUE(trip.gone);
  }
}

TEST_F(Bus, OneTapPerBusWithATenthOfThemReleasingAHeart) {
  const int start = road.ledger->Heart();
  int won = 0;
  for (int i = 0; i < 300; ++i) {
    eng::Object& b = bus(static_cast<float>(i % 9));
    road.world.clear_played_sounds();
    const size_t before = road.hearts().size();
    ASSERT_TRUE(road.world.tap(b));
    if (road.hearts().size() > before) {
      ++won;
      const eng::Vec3 h = road.hearts().back()->position();
      EXPECT_EQ(h, (b.position() + eng::Vec3{0, 0.5f, 0}));
    }
    EXPECT_EQ(count("pinpon"), 1);
    // A second tap: no bell, no sign, no people, no heart roll.
    const size_t objects = road.world.object_count();
    road.world.clear_played_sounds();
    ASSERT_TRUE(road.world.tap(b));
    EXPECT_TRUE(road.sounds().empty());
    EXPECT_EQ(road.world.object_count(), objects);
    EXPECT_EQ(road.ledger->Heart(), start + won);
    for (eng::Object* o : road.world.objects())
      if (o->tag() == "busStop" || o->tag() == "bus_hito" || o == &b) road.world.destroy(o);
    road.world.step();
  }
  EXPECT_GE(won, 12);
  EXPECT_LE(won, 50);
}

TEST_F(Bus, BusesComeAtTheStartThenThreeMinutesLaterThenEveryTwoMinutes) {
  Builder scene("BusObject");
  scene.behaviour("bus_Script", {{"car", V{std::vector<const eng::Prefab*>{bus_template, bus_template}}}});
  road.world.instantiate_scene(scene);
  std::vector<std::pair<int, float>> seen;  // frame, x
  uint64_t last_order = 0;
  for (int f = 0; f < 301 * 60; ++f) {
    road.world.step();
    for (eng::Object* o : road.world.objects())
      if (o->get<bus_tap>() && o->creation_order() > last_order) {
        seen.push_back({f, o->position().x});
        last_order = o->creation_order();
      }
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, 0);
  EXPECT_NEAR(seen[0].second, 23, 0.1f);
  EXPECT_NEAR(seen[1].first, 180 * 60, 1);
  EXPECT_NEAR(seen[1].second, 32, 0.1f);
  EXPECT_NEAR(seen[2].first, 300 * 60, 1);
  EXPECT_NEAR(seen[2].second, 32, 0.1f);
}
