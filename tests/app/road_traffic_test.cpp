// The bus, the taxi and the crossing in the shipped ride scene, through the headless runner: what is heard
// (the events file) and what stands on the road (the state dump) at chosen frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/engine/store/temp_dir.h"
#include "tests/support/state_dump.h"

namespace {

using test::at_path;
using test::with_tag;

namespace fs = std::filesystem;
using nlohmann::json;

class RoadTraffic : public testing::Test {
 protected:
  struct Run {
    std::vector<json> sounds;  // the sound events, in order
    json state;
  };

  // The ride scene for a number of frames with a script; the daily popup is closed first.
  Run run(int frames, const std::string& script = "") {
    const fs::path script_file = dir_ / "script.txt", events = dir_ / "events.jsonl",
                   dump = dir_ / "state.json";
    std::ofstream(script_file) << "10 tap name=CloseBtn\n" << script;
    const std::string command = std::string(TRAIN_RIDE_BINARY) + " --headless --seed 3 --scene MainScene" +
                                " --today 2026-12-23 --frames " + std::to_string(frames) + " --script " +
                                script_file.string() + " --events " + events.string() + " --dump-state " +
                                dump.string() + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Run r;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
      json e = json::parse(line);
      if (e["kind"] == "sound") r.sounds.push_back(e);
    }
    std::ifstream state(dump);
    r.state = json::parse(state, nullptr, false);
    return r;
  }

  test::TempDir scratch_;  // removed with everything in it after the test
  const fs::path& dir_ = scratch_.path();
};

}  // namespace

TEST_F(RoadTraffic, TheCrossingComesAtTwoMinutesChirpsOnItsScheduleAndGoesWhenCrossed) {
  Run r = run(8420);  // 20 s after the crossing came
  std::vector<std::string> heard;
  int first = -1;
  for (const json& s : r.sounds)
    if (s["object"] == "Crossing/walker") {
      if (first < 0) first = s["frame"];
      heard.push_back(std::to_string(s["frame"].get<int>() - first) + " " + s["name"].get<std::string>());
    }
  EXPECT_NEAR(first, 120 * 60, 3);
  EXPECT_EQ(heard, (std::vector<std::string>{"0 crossing_piyo", "300 crossing_piyo", "600 crossing_walk",
                                             "600 crossing_piyo", "780 crossing_piyo"}));
  // The far signal is off, the near one still lit; the pedestrian is on its way down, in front of the road.
  const json far = at_path(r.state, "Crossing/signal_r"), near = at_path(r.state, "Crossing/signal_f");
  ASSERT_TRUE(far.is_object());
  ASSERT_TRUE(near.is_object());
  EXPECT_EQ(far["anim"]["flags"]["shingou_on"], false);
  EXPECT_EQ(far["anim"]["state"], "off");
  EXPECT_EQ(near["anim"]["flags"]["shingou_on"], true);
  const json walker = at_path(r.state, "Crossing/walker");
  ASSERT_TRUE(walker.is_object());
  EXPECT_EQ(walker["position"][2], 5);
  EXPECT_LT(walker["position"][1].get<double>(), -8);

  // Signals lit and red while the pedestrian waits.
  r = run(7500);
  EXPECT_EQ(at_path(r.state, "Crossing/signal_r")["anim"]["state"], "wait");
  EXPECT_EQ(at_path(r.state, "Crossing/signal_f")["anim"]["state"], "wait");

  // Gone when crossed: the crossing, both signals and the pedestrian.
  r = run(8700);
  for (const char* tag : {"shingo_t", "shingou_f", "shingou_r", "hokousha"})
    EXPECT_TRUE(with_tag(r.state, tag).empty()) << tag;
}

TEST_F(RoadTraffic, AHailingPedestriansSignShowsAndRemovesItselfAndTheTaxiHasItsOwnHorn) {
  const std::string script = "1950 tap class=taxi_hokousha_tap\n2000 tap tag=Taxi\n";
  Run r = run(2010, script);
  ASSERT_TRUE(at_path(r.state, "Canvas/TaxiStopBtn").is_object());
  std::vector<std::string> heard;
  for (const json& s : r.sounds)
    if (s["frame"] >= 1950)
      heard.push_back(s["name"].get<std::string>() + " " + s["object"].get<std::string>());
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "pinpon _ScriptFolder");
  EXPECT_EQ(heard[1].rfind("taxi_horn", 0), 0u) << heard[1];
  EXPECT_NE(heard[1].find(" taxi_0"), std::string::npos) << heard[1];  // played by the taxi itself

  r = run(1950 + 200, script);
  EXPECT_FALSE(at_path(r.state, "Canvas/TaxiStopBtn").is_object());
}

TEST_F(RoadTraffic, ATappedBusFindsItsPeopleAtItsStopAndTakesThemAway) {
  const std::string script = "480 tap class=bus_tap\n";
  Run r = run(830, script);
  const auto stops = with_tag(r.state, "busStop"), people = with_tag(r.state, "bus_hito");
  ASSERT_EQ(stops.size(), 1u);
  ASSERT_EQ(people.size(), 1u);
  EXPECT_TRUE(with_tag(r.state, "tomari").empty());  // the sign was up for a second
  // On screen, people beside their stop: each a passenger picture of its own.
  const double stop_x = stops[0]["position"][0];
  EXPECT_GT(stop_x, -8);
  int passengers = 0;
  for (const auto& o : r.state["objects"])
    if (o["path"].get<std::string>().rfind("bus_hito/", 0) == 0) {
      ++passengers;
      EXPECT_EQ(o["image"].get<std::string>().rfind("people/passenger_", 0), 0u);
      EXPECT_NEAR(o["position"][0].get<double>(), stop_x, 2);
    }
  EXPECT_GE(passengers, 2);

  r = run(2400, script);
  EXPECT_TRUE(with_tag(r.state, "busStop").empty());
  EXPECT_TRUE(with_tag(r.state, "bus_hito").empty());
}
