// The roadside keeps coming: pieces come in at the left edge whenever the landscape has drifted on by a
// seeded gap, drift with it and go past the right, so the roadside stays as full at an hour as in the
// first minute, and never fuller.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/items/RoadsideSpawner.h"
#include "tests/game/ride/ride_fixture.h"

namespace {

using V = eng::FieldValue;

class RoadsideSpawnerTest : public RideFixture {
 protected:
  static constexpr float kGapMin = 6, kGapMax = 10, kFirstGap = 20, kEntry = -13;

  // The ride with a roadside of three kinds of drifting piece.
  RoadsideSpawner& build_roadside(uint64_t seed = 1) {
    world.random().reseed(seed);
    build();
    std::vector<const eng::Prefab*> kinds;
    for (const char* name : {"post_box", "lamp_post", "bench"}) {
      Builder b(name);
      b.position({0, -2.8f, 7}).behaviour("BgCangeScript");
      kinds.push_back(keep(std::move(b)));
    }
    Builder s("Scenery");
    s.behaviour("RoadsideSpawner", {{"kinds", V{kinds}},
                                    {"gap_min", V{double{kGapMin}}},
                                    {"gap_max", V{double{kGapMax}}},
                                    {"first_gap", V{double{kFirstGap}}},
                                    {"entry_x", V{double{kEntry}}}});
    eng::Object& roadside = world.instantiate(*keep(std::move(s)), {0, 0, 0});
    scenery = &roadside;
    return *roadside.get<RoadsideSpawner>();
  }

  // The pieces out now, each by its id, and its name.
  std::map<uint64_t, eng::Object*> out() const {
    std::map<uint64_t, eng::Object*> pieces;
    for (eng::Object* c : scenery->children())
      if (c->live()) pieces[c->creation_order()] = c;
    return pieces;
  }

  struct Arrival {
    uint64_t frame;
    std::string kind;
    float x;
    float gap;  // from the piece that came before, as it stands on the road
  };
  // Plays `frames` frames and notes every piece as it comes in.
  std::vector<Arrival> ride_for(int frames) {
    std::vector<Arrival> arrivals;
    std::set<uint64_t> seen;
    eng::Object* last = nullptr;
    for (int f = 0; f < frames; ++f) {
      world.step();
      for (auto& [order, piece] : out()) {
        if (!seen.insert(order).second) continue;
        const float gap = last && last->live() ? last->position().x - piece->position().x : 0;
        arrivals.push_back({world.frame(), piece->name(), piece->position().x, gap});
        last = piece;
      }
      most_out = std::max(most_out, out().size());
    }
    return arrivals;
  }

  eng::Object* scenery = nullptr;
  size_t most_out = 0;
};

TEST_F(RoadsideSpawnerTest, PiecesComeInAtTheLeftEdgeAtASeededVariedRhythmAndStayBoundedForAnHour) {
  RoadsideSpawner& spawner = build_roadside();
  constexpr int kHour = 216000;
  const std::vector<Arrival> arrivals = ride_for(kHour);

  // The ride runs at 2, so the road drifts 3.2 units a second: the first piece comes once it has drifted 20
  // (about 6 s after the ramp), the next ones every 6 to 10 units, a little over 1400 in the hour.
  ASSERT_FALSE(arrivals.empty());
  EXPECT_GT(arrivals.front().frame, 300u);
  EXPECT_LT(arrivals.front().frame, 700u);
  EXPECT_EQ(spawner.spawned(), static_cast<int>(arrivals.size()));
  EXPECT_GT(arrivals.size(), 1300u);
  EXPECT_LT(arrivals.size(), 1600u);

  float shortest = 1e9f, longest = 0;
  std::map<std::string, int> kinds;
  for (size_t i = 0; i < arrivals.size(); ++i) {
    const Arrival& a = arrivals[i];
    EXPECT_GE(a.x, kEntry - 0.01f);  // at the entry, carried on by at most one frame's drift
    EXPECT_LT(a.x, kEntry + 0.1f);
    ++kinds[a.kind];
    if (i == 0) continue;
    EXPECT_NE(a.kind, arrivals[i - 1].kind) << "arrival " << i;
    shortest = std::min(shortest, a.gap);
    longest = std::max(longest, a.gap);
    EXPECT_GE(a.gap, kGapMin - 0.01f) << "arrival " << i;
    EXPECT_LE(a.gap, kGapMax + 0.01f) << "arrival " << i;
  }
  EXPECT_LT(shortest, kGapMin + 0.5f);  // the whole range is used
  EXPECT_GT(longest, kGapMax - 0.5f);
  EXPECT_EQ(kinds.size(), 3u);
  for (const auto& [kind, count] : kinds) EXPECT_GT(count, 300) << kind;

  // From the entry to the removal past 30 there is room for at most 43 / 6 pieces.
  EXPECT_LE(most_out, static_cast<size_t>((30 - kEntry) / kGapMin) + 1);
  EXPECT_GE(out().size(), 4u);  // and the roadside is still full at the end of the hour
}

TEST_F(RoadsideSpawnerTest, TheSameSeedBringsTheSameRoadsideAndAnotherSeedAnother) {
  auto sequence = [&](uint64_t seed) {
    world.clear_scene();
    templates.clear();
    build_roadside(seed);
    const uint64_t start = world.frame();
    std::vector<std::pair<std::string, uint64_t>> out;
    for (const Arrival& a : ride_for(6000)) out.emplace_back(a.kind, a.frame - start);
    return out;
  };
  const auto first = sequence(7);
  EXPECT_GT(first.size(), 20u);
  EXPECT_EQ(sequence(7), first);
  EXPECT_NE(sequence(8), first);
}

TEST_F(RoadsideSpawnerTest, TheRhythmFollowsTheDriftAtRestAndAtTheBulletTrainsSpeed) {
  build_roadside();
  ride->SetMascon_mode(1);  // lever mode with no lever: the train stays at rest
  EXPECT_TRUE(ride_for(3600).empty());
  EXPECT_TRUE(out().empty());

  ride->SetMascon_mode(0);
  ride->shinkansen_henkou();  // 6: the road drifts 9.6 units a second
  const std::vector<Arrival> arrivals = ride_for(3600);
  ASSERT_GT(arrivals.size(), 40u);
  for (size_t i = 1; i < arrivals.size(); ++i) {
    EXPECT_GE(arrivals[i].gap, kGapMin - 0.01f);
    EXPECT_LE(arrivals[i].gap, kGapMax + 0.01f);
  }
  EXPECT_LE(most_out, static_cast<size_t>((30 - kEntry) / kGapMin) + 1);
}

TEST_F(RoadsideSpawnerTest, GapsSetToNothingStillLeaveOneUnitBetweenPieces) {
  RoadsideSpawner& spawner = build_roadside();
  spawner.gap_min = 0;
  spawner.gap_max = 0;
  const std::vector<Arrival> arrivals = ride_for(7200);
  ASSERT_GT(arrivals.size(), 100u);
  for (size_t i = 2; i < arrivals.size(); ++i)
    EXPECT_NEAR(arrivals[i].gap, RoadsideSpawner::kShortestGap, 0.01f);
  EXPECT_LE(most_out, static_cast<size_t>((30 - kEntry) / RoadsideSpawner::kShortestGap) + 1);
}

TEST_F(RoadsideSpawnerTest, OnAWideScreenThePiecesComeInBeyondItsLeftEdge) {
  world.input().set_screen_size(2520, 1080);  // 21:9: the view is 23.33 wide
  build_roadside();
  const std::vector<Arrival> arrivals = ride_for(1200);
  ASSERT_FALSE(arrivals.empty());
  const float left_edge = -world.input().view_width() / 2;
  for (const Arrival& a : arrivals) {
    EXPECT_LT(a.x, left_edge - 1);
    EXPECT_LT(a.x, kEntry);
  }
}

}  // namespace
